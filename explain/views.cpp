// The observation points' definitions for the observed build of the stages:
// each event becomes one view line in the trace buffer, so it stands exactly
// where the event happened between mirel's own lines. Every line is built in
// a fixed buffer large enough for its widest case.
#include "explain/views.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>

#include "expr/expression.h"
#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"

unsigned shown_views = 0;
long long first_viewed_line = 0;
long long last_viewed_line = std::numeric_limits<long long>::max();
void (*note_line_origin)(const line_origin& origin) = nullptr;

namespace {

long long token_first_line = 0;  // line_number where the token being scanned begins
int token_first_pos = 0;         // its index in line_buffer on that line
int reader_stop = 0;             // the reader's stop for the fatal line that follows at once, 0 for none

void note(unsigned view, long long first_line, int from, int to, int code, int kind = 0) {
    if (note_line_origin != nullptr) note_line_origin({view, line_number, first_line, from, to, code, kind});
}

// One view line being built. The widest is a step with a full stack: 99
// entries of 7 characters, each escaped to at most 4 bytes, with their marks,
// and an escaped token text of 79 characters.
struct view_line {
    std::array<char, 4096> text;
    std::size_t used = 0;

    void put(char c) { text[used++] = c; }

    void put(const char* s) {
        const std::size_t n = std::strlen(s);
        std::memcpy(text.data() + used, s, n);
        used += n;
    }

    void put_number(long long value) {
        constexpr std::size_t widest = 20;  // "-9223372036854775808"
        used = static_cast<std::size_t>(std::to_chars(text.data() + used, text.data() + used + widest, value).ptr -
                                        text.data());
    }

    // Source bytes with '"' and '\' escaped, TAB, newline and CR by their
    // letters, every other byte outside 32 to 126 in three octal digits.
    void put_escaped(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            switch (c) {
            case '"': put("\\\""); break;
            case '\\': put("\\\\"); break;
            case '\t': put("\\t"); break;
            case '\n': put("\\n"); break;
            case '\r': put("\\r"); break;
            default:
                if (c < 32 || c > 126) {
                    put('\\');
                    put(static_cast<char>('0' + (c >> 6)));
                    put(static_cast<char>('0' + ((c >> 3) & 7)));
                    put(static_cast<char>('0' + (c & 7)));
                } else {
                    put(static_cast<char>(c));
                }
            }
        }
    }

    void put_quoted(const char* s, std::size_t n) {
        put('"');
        put_escaped(s, n);
        put('"');
    }

    // The text of the token just returned, quoted. An illegal character is
    // skipped, not taken, so its text is the character just behind line_pos:
    // the scanner has not moved since it returned the token.
    void put_token_text(int code) {
        if (code == token_illegal)
            put_quoted(reinterpret_cast<const char*>(line_buffer.data() + line_pos - 1), 1);
        else
            put_quoted(token_text.data(), static_cast<std::size_t>(token_length));
    }

    void send() {
        put('\n');
        out_bytes(text.data(), used);
    }
};

// The widest step line fits with room to spare.
static_assert(sizeof(view_line{}.text) >
              64 + 99 * (1 + 4 * 7 + 2) + 4 * sizeof(token_text) + 64);

// The first 7 characters of each stacked token's text, by its entry in
// expr_stack: the parser keeps the codes alone, and each shift is announced
// by its step before it is made, with the token to be shifted current.
std::array<std::array<char, 8>, 101> stacked_texts;
static_assert(std::tuple_size_v<decltype(stacked_texts)> == std::tuple_size_v<decltype(expr_stack)> + 1,
              "a shift is announced for each entry the stack can hold, and one more that stops the run");

bool viewed(unsigned view) {
    return (shown_views & view) != 0 && line_number >= first_viewed_line && line_number <= last_viewed_line;
}

}  // namespace

const char* token_view_name(int code) {
    if (code == token_end_of_file) return "(end of file)";
    if (code == token_illegal) return "(illegal character)";
    return token_display_names[static_cast<std::size_t>(code)].data();
}

void observe_read(int length, int stop) {
    if (!viewed(view_reads)) return;
    int ending = stop;
    if (stop == read_newline && (length == 0 || line_buffer[static_cast<std::size_t>(length) - 1] != '\n'))
        ending = length == line_read_limit ? read_full : read_end;
    view_line line;
    line.put(view_line_mark);
    line.put("read ");
    line.put_number(line_number);
    line.put(' ');
    line.put_quoted(reinterpret_cast<const char*>(line_buffer.data()), static_cast<std::size_t>(length));
    line.send();
    note(view_reads, line_number, 1, length + 1, ending);
}

void observe_token_start(const unsigned char* at) {
    token_first_line = line_number;
    token_first_pos = static_cast<int>(at - line_buffer.data());
}

void observe_token(int code) {
    if (!viewed(view_tokens)) return;
    view_line line;
    line.put(view_line_mark);
    line.put("token ");
    line.put_number(line_number);
    line.put(' ');
    line.put_number(code);
    line.put(' ');
    line.put(token_view_name(code));
    line.put(' ');
    line.put_token_text(code);
    line.send();
    note(view_tokens, token_first_line, token_first_pos + 1, line_pos + 1, code);
}

void observe_expression_step(int g, int action) {
    if (action == step_shift) {
        std::array<char, 8>& text = stacked_texts[static_cast<std::size_t>(expr_top) + 1];
        std::memcpy(text.data(), token_text.data(), text.size() - 1);
        text.back() = '\0';
    }
    if (!viewed(view_steps)) return;
    view_line line;
    line.put(view_line_mark);
    line.put("expr ");
    line.put_number(line_number);
    line.put(" $");
    for (int i = 0; i <= expr_top; ++i) {
        const expr_entry& entry = expr_stack[static_cast<std::size_t>(i)];
        if (i > 0) {
            line.put(' ');
            // a stacked token is a name, a number or an operator: nothing to escape in practice
            const std::array<char, 8>& text = stacked_texts[static_cast<std::size_t>(i)];
            line.put_escaped(text.data(), strnlen(text.data(), text.size() - 1));
        }
        if (entry.operand_mark == operand_marked) line.put(" E");
    }
    line.put(" | ");
    line.put_token_text(current_token);
    line.put(" f ");
    line.put_number(stack_precedence(expr_stack[static_cast<std::size_t>(expr_top)].token));
    line.put(" g ");
    line.put_number(g);
    line.put(action == step_shift ? " shift" : action == step_reduce ? " reduce" : " done");
    line.send();
    note(view_steps, line_number, 0, 0, expr_stack[static_cast<std::size_t>(expr_top)].token);
}

void observe_reader_stop(int kind) { reader_stop = kind; }

// The fatal line the reader announced is the reader's stop; the
// announcement holds for that line alone.
// A diagnostic that goes on is found at the token being scanned (an
// unterminated comment or string, an illegal character): it is noted with
// where that token began. (Where the scanner stands is in its locals until
// the token is returned.)
void observe_trace_line(int kind) {
    if (kind == trace_fatal && reader_stop != 0) kind = reader_stop;
    reader_stop = 0;
    if (kind == trace_diagnostic)
        note(0, token_first_line, token_first_pos + 1, 0, 0, kind);
    else
        note(0, line_number, 0, 0, 0, kind);
}
