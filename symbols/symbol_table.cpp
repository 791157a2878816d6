// The symbol table, the scope stack and the frame offsets, with their trace.
// Scopes nest in stack order: the innermost scope's entries run from
// scope_stack[scope_top] to symbol_count, and closing it drops exactly them.
#include "symbols/symbol_table.h"

#include <cstring>

#include "lexer/scanner.h"
#include "output/observe.h"
#include "output/report.h"

// Every global of this file is reset in reset_symbol_table, but for the
// entries of symbol_table and scope_stack above the global scope's record,
// which are written before they are read.
std::array<symbol_entry, 100> symbol_table;
int symbol_count = 0;
std::array<int, 20> scope_stack;
int scope_top = 0;
int scope_level = 0;
long long local_offset = first_variable_offset;
long long param_offset = first_parameter_offset;

static_assert(sizeof(symbol_entry{}.name) >= sizeof(token_text), "a name holds any token");

// The widest trace line: an added name of 79 characters with the widest numbers.
static_assert(sizeof("Line :  added  onto symbol table at offset .\n") - 1 + 79 + 2 * widest_number <=
              widest_trace_line);

namespace {

// "Line N:  beginning of scope (level L).", or its end: what names the
// event, between the line number and the level; kind is the event's
// (trace_scope_opened or trace_scope_closed). The playground tells these two
// lines and the added-symbol line below by their kinds and reads their
// fields back to rebuild the table (web/symboltable.js): a change of their
// wording changes its patterns too.
template <int kind, std::size_t n>
void out_scope_line(const char (&event)[n]) {
    char* at = put_literal(out_line(), "Line ");
    at = put_line_number(at, line_number);
    at = put_literal(at, event);
    at = put_number(at, scope_level);
    out_line_done(put_literal(at, ").\n"));
    observe_trace_line(kind);
}

}  // namespace

void reset_symbol_table() {
    scope_level = 0;
    symbol_count = 0;
    scope_top = 0;
    scope_stack[0] = 1;
    reset_frame_offsets();
}

void reset_frame_offsets() {
    local_offset = first_variable_offset;
    param_offset = first_parameter_offset;
}

void open_scope() {
    if (scope_top + 1 >= static_cast<int>(scope_stack.size())) fatal("ERROR.  Symbol table full.\n");
    ++scope_top;
    scope_stack[scope_top] = symbol_count + 1;
    ++scope_level;
    out_scope_line<trace_scope_opened>(":  beginning of scope (level ");
}

void close_scope() {
    symbol_count = scope_stack[scope_top] - 1;
    --scope_top;
    out_scope_line<trace_scope_closed>(":  end of scope (level ");
    --scope_level;
}

int check_redeclaration() {
    for (int i = scope_stack[scope_top]; i <= symbol_count; ++i) {
        const symbol_entry& entry = symbol_table[i];
        // Most names differ in their first character: no call to compare them.
        if (entry.name[0] != token_text[0] || std::strcmp(entry.name.data(), token_text.data()) != 0) continue;
        if (entry.kind == symbol_parameter) return 0;
        fatal("%s on line %lld already exists in scope.\n", token_text.data(), line_number);
    }
    return 1;
}

void add_symbol(int kind) {
    if (check_redeclaration() == 0) return;
    if (symbol_count + 1 >= static_cast<int>(symbol_table.size())) fatal("ERROR.  Symbol table full.\n");
    ++symbol_count;
    symbol_entry& entry = symbol_table[symbol_count];
    std::memcpy(entry.name.data(), token_text.data(), entry.name.size());
    entry.kind = kind;
    entry.unused = 0;
    if (kind == symbol_parameter) {
        entry.offset = param_offset;
        param_offset += offset_step;
    } else {
        entry.offset = local_offset;
        local_offset -= offset_step;
    }
    char* at = put_literal(out_line(), "Line ");
    at = put_line_number(at, line_number);
    at = put_literal(at, ":  added ");
    at = put_bytes(at, entry.name.data(), std::strlen(entry.name.data()));
    at = put_literal(at, " onto symbol table at offset ");
    at = put_number(at, entry.offset);
    out_line_done(put_literal(at, ".\n"));
    observe_trace_line(trace_symbol_added);
}
