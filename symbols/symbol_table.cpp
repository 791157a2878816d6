// The symbol table, the scope stack and the frame offsets, with their trace.
// Scopes nest in stack order: the innermost scope's entries run from
// scope_stack[scope_top] to symbol_count, and closing it drops exactly them.
#include "symbols/symbol_table.h"

#include <bit>
#include <cstdint>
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

// The live entries by the hash of their names, so that the redeclaration
// check compares token_text with the entries whose name may equal it and not
// with the whole scope: a scope of 90 names costs it little more than an
// empty one. Each entry is chained to the live entry before it in the same
// bucket; a chain runs from the newest entry to the oldest, so the innermost
// scope's entries come first in it, and closing a scope unchains its entries
// newest first. These and the two below are reset in reset_symbol_table,
// but for the entries' fields, which add_symbol writes before anything reads
// them.
constexpr int name_buckets = 128;
static_assert((name_buckets & (name_buckets - 1)) == 0, "the bucket is the hash's low bits");
std::array<unsigned char, name_buckets> bucket_newest;  // newest live entry of each bucket, 0 for none
std::array<unsigned char, 100> chain_older;  // the live entry before each one in its bucket, 0 at the end
std::array<std::uint32_t, 100> entry_hash;   // name_hash of each live entry's name
std::array<unsigned char, 100> entry_length; // characters of each live entry's name
static_assert(symbol_table.size() == chain_older.size() && symbol_table.size() <= 256,
              "an entry's index fits the chains");

std::size_t checked_length = 0;  // characters of the name check_redeclaration looked for last, 0 to 79, for add_symbol

// The characters of token_text before its NUL, eight at a time: the NUL is
// the first byte of a word whose value is 0. token_text ends in a NUL by
// index 79 at the latest, so no word is read past its end.
std::size_t name_length() {
    static_assert(sizeof(token_text) % 8 == 0);
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7F;
    for (std::size_t at = 0;; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, token_text.data() + at, 8);
        // A high bit in each byte that is 0, exactly (no carry crosses a byte).
        const std::uint64_t zeros = ~(((word & low7) + low7) | word | low7);
        if (zeros == 0) continue;
        const int bit = std::endian::native == std::endian::little ? std::countr_zero(zeros) : std::countl_zero(zeros);
        return at + static_cast<std::size_t>(bit / 8);
    }
}

// A hash of token_text's n characters, in a fixed number of steps: its first
// eight characters, its last eight and its length. Names that share their
// first characters (total_1, total_2) differ in the last ones. The value
// depends on the machine's byte order; only equal names need equal hashes.
std::uint32_t name_hash(std::size_t n) {
    static_assert(sizeof(token_text) >= 8, "eight characters can be loaded from its start");
    std::uint64_t first;
    std::uint64_t last = 0;
    std::memcpy(&first, token_text.data(), 8);
    if (n >= 8) {
        std::memcpy(&last, token_text.data() + n - 8, 8);
    } else {
        // Only the name's own characters: what follows its NUL is left over.
        const std::uint64_t all = ~std::uint64_t{0};
        first &= std::endian::native == std::endian::little ? ~(all << (8 * n)) : ~(all >> (8 * n));
    }
    const std::uint64_t mixed = (first * 0x9E3779B97F4A7C15u) ^ (last * 0xC2B2AE3D27D4EB4Fu) ^ n;
    return static_cast<std::uint32_t>(mixed >> 32) ^ static_cast<std::uint32_t>(mixed);
}

std::size_t bucket_of(std::uint32_t hash) { return hash & (name_buckets - 1); }

std::uint32_t checked_hash = 0;  // name_hash of the name check_redeclaration looked for last, for add_symbol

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
    bucket_newest.fill(0);
    checked_hash = 0;
    checked_length = 0;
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
    const int first = scope_stack[scope_top];
    for (int i = symbol_count; i >= first; --i) bucket_newest[bucket_of(entry_hash[i])] = chain_older[i];
    symbol_count = first - 1;
    --scope_top;
    out_scope_line<trace_scope_closed>(":  end of scope (level ");
    --scope_level;
}

// The innermost scope's entries, from scope_stack[scope_top] to symbol_count,
// compared with token_text: those in its bucket's chain, down to the first
// entry of an enclosing scope. No two entries of a scope have equal names
// (add_symbol enters a name only after this check), so the order in which
// they are compared changes nothing.
int check_redeclaration() {
    const std::size_t length = name_length();
    const std::uint32_t hash = name_hash(length);
    checked_hash = hash;
    checked_length = length;
    const int first = scope_stack[scope_top];
    for (int i = bucket_newest[bucket_of(hash)]; i >= first; i = chain_older[i]) {
        const symbol_entry& entry = symbol_table[i];
        if (entry_hash[i] != hash || entry_length[i] != length ||
            std::memcmp(entry.name.data(), token_text.data(), length) != 0)
            continue;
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
    const std::uint32_t hash = checked_hash;
    entry_hash[symbol_count] = hash;
    entry_length[symbol_count] = static_cast<unsigned char>(checked_length);
    chain_older[symbol_count] = bucket_newest[bucket_of(hash)];
    bucket_newest[bucket_of(hash)] = static_cast<unsigned char>(symbol_count);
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
    at = put_bytes(at, entry.name.data(), entry_length[symbol_count]);
    at = put_literal(at, " onto symbol table at offset ");
    at = put_number(at, entry.offset);
    out_line_done(put_literal(at, ".\n"));
    observe_trace_line(trace_symbol_added);
}
