// The line reader and the scanner state machine. The reader hands the scanner
// pieces of at most 78 characters as a text-mode stream gives them on every
// platform; the scanner walks the piece with a numbered state and returns one
// token code per call.
#include "lexer/scanner.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"

std::FILE* source_file = nullptr;
const char* source_name = "";
std::array<unsigned char, 80> line_buffer;
int line_pos = 0;
long long line_number = 0;
std::array<char, 80> token_text;
int token_length = 0;
int scanner_state = 0;
int last_token = 0;
int current_token = 0;

namespace {

// The scanner's states.
constexpr int state_after_slash = 103;       // a '/' has been taken
constexpr int state_comment_star = 104;      // in a comment, after its opening or after a '*'
constexpr int state_comment = 105;           // in a comment, elsewhere
constexpr int state_after_greater = 106;     // a '>' has been taken
constexpr int state_after_assign = 108;      // a '=' has been taken
constexpr int state_after_less = 111;        // a '<' has been taken
constexpr int state_after_ampersand = 113;   // a '&' has been taken
constexpr int state_after_pipe = 115;        // a '|' has been taken
constexpr int state_after_not = 117;         // a '!' has been taken
constexpr int state_integer = 123;           // inside an integer
constexpr int state_identifier = 124;        // inside an identifier
constexpr int state_start = 125;             // between tokens
constexpr int state_string = 128;            // inside a string
constexpr int state_string_escape = 129;     // inside a string, right after a backslash

// Character classes, on unsigned byte values. Bytes 128 to 255 have none.
constexpr unsigned char class_none = 0;
constexpr unsigned char class_end = 1;       // NUL: the end of what the read stored
constexpr unsigned char class_blank = 2;     // blank, TAB, vertical tab, form feed
constexpr unsigned char class_control = 3;   // every other code from 1 to 31, and 127
constexpr unsigned char class_digit = 4;
constexpr unsigned char class_letter = 5;

constexpr std::array<unsigned char, 256> make_char_classes() {
    std::array<unsigned char, 256> classes{};
    classes[0] = class_end;
    for (int c = 1; c < 32; ++c) classes[c] = class_control;
    classes[127] = class_control;
    classes[' '] = classes['\t'] = classes['\v'] = classes['\f'] = class_blank;
    for (int c = '0'; c <= '9'; ++c) classes[c] = class_digit;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] = class_letter;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] = class_letter;
    return classes;
}
constexpr std::array<unsigned char, 256> char_classes = make_char_classes();
static_assert(char_classes['\r'] == class_control && char_classes['\n'] == class_control);
static_assert(char_classes[200] == class_none && char_classes['_'] == class_none);

// What the start state does with each character, looked up once per token.
constexpr unsigned char start_illegal = 0;   // skip; return 58
constexpr unsigned char start_return = 1;    // take; return value
constexpr unsigned char start_minus = 2;     // take; return 56 or 18 by the token before
constexpr unsigned char start_enter = 3;     // take; go to state value
constexpr unsigned char start_integer = 4;   // go to state 123, which takes the whole run
constexpr unsigned char start_identifier = 5; // go to state 124, which takes the whole run
constexpr unsigned char start_end = 6;       // return 57, consuming nothing
constexpr unsigned char start_refill = 7;    // refill
constexpr unsigned char start_skip = 8;      // skip

struct start_action {
    unsigned char kind;
    unsigned char value;
};

constexpr std::array<start_action, 256> make_start_actions() {
    std::array<start_action, 256> actions{};
    auto single = [&](char c, int token) { actions[static_cast<unsigned char>(c)] = {start_return, static_cast<unsigned char>(token)}; };
    auto enter = [&](char c, int state) { actions[static_cast<unsigned char>(c)] = {start_enter, static_cast<unsigned char>(state)}; };
    for (int c = 0; c < 256; ++c) {
        switch (char_classes[c]) {
        case class_digit: actions[c] = {start_integer, 0}; break;
        case class_letter: actions[c] = {start_identifier, 0}; break;
        case class_end: actions[c] = {start_end, 0}; break;
        case class_control: actions[c] = {start_refill, 0}; break;
        case class_blank: actions[c] = {start_skip, 0}; break;
        default: actions[c] = {start_illegal, 0}; break;
        }
    }
    single('+', token_plus);
    actions['-'] = {start_minus, 0};
    single('*', token_asterisk);
    single('{', token_left_brace);
    single('}', token_right_brace);
    single(',', token_comma);
    enter('<', state_after_less);
    enter('!', state_after_not);
    enter('"', state_string);
    enter('=', state_after_assign);
    enter('&', state_after_ampersand);
    single('(', token_left_paren);
    single(')', token_right_paren);
    enter('>', state_after_greater);
    single(';', token_semicolon);
    enter('/', state_after_slash);
    enter('|', state_after_pipe);
    return actions;
}
constexpr std::array<start_action, 256> start_actions = make_start_actions();
static_assert(start_actions['_'].kind == start_illegal && start_actions[0x80].kind == start_illegal);
static_assert(start_actions['\t'].kind == start_skip && start_actions['\r'].kind == start_refill);

constexpr int line_read_limit = 78;          // characters one read stores, the newline included
static_assert(line_read_limit + 2 <= static_cast<int>(line_buffer.size()),
              "a read leaves room for its NUL and the one a string escape can step over");
constexpr unsigned char ctrl_z = 26;         // ends the input as the end of the file does

std::array<unsigned char, 1 << 16> input_block;  // bytes read from source_file, not yet stored
std::size_t input_pos = 0;                   // next unread byte in input_block
std::size_t input_len = 0;                   // bytes in input_block
bool input_ended = false;                    // end of file or a Ctrl-Z was met: nothing more is read
bool block_plain = false;                    // input_block holds no CR and no Ctrl-Z
bool token_held_back = false;                // next_token delivers held_token instead of scanning
int held_token = 0;                          // the token pushed back, its text still in token_text

// Reads the next block of the source; its size. A read that failed, even one
// that also delivered bytes, ends the run at once in the callers: the text
// after those bytes is lost, and a run without it would pass for a clean one.
std::size_t read_input_block() {
    input_pos = 0;
    input_len = std::fread(input_block.data(), 1, input_block.size(), source_file);
    block_plain = std::memchr(input_block.data(), '\r', input_len) == nullptr &&
                  std::memchr(input_block.data(), ctrl_z, input_len) == nullptr;
    return input_len;
}

// Makes input_block hold an unread byte; false at the end of the input.
bool fill_input() {
    if (input_pos < input_len) return true;
    if (input_ended) return false;
    const std::size_t n = read_input_block();
    if (std::ferror(source_file)) fatal("The file %s could not be read\n", source_name);
    if (n > 0) return true;
    input_ended = true;
    return false;
}

// Copies the piece at p, of which at least 79 bytes may be read, into
// line_buffer and returns its length: up to its first newline, or the whole
// read of 78 characters. Where the processor compares sixteen bytes at once,
// each sixteen are stored as they are searched, so up to fifteen bytes after
// the piece land in line_buffer too: they lie past the NULs that end the
// read, where the scanner never looks.
std::size_t copy_piece(const unsigned char* p) {
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i newlines = _mm_set1_epi8('\n');
    for (; at < 64; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line_buffer.data() + at), bytes);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newlines)));
        if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask)) + 1;
    }
#endif
    const void* newline = std::memchr(p + at, '\n', static_cast<std::size_t>(line_read_limit) - at);
    const std::size_t n = newline != nullptr
                              ? static_cast<std::size_t>(static_cast<const unsigned char*>(newline) - p) + 1
                              : static_cast<std::size_t>(line_read_limit);
    std::memcpy(line_buffer.data() + at, p + at, n - at);
    return n;
}

// Stores a piece that lies whole in input_block and holds no CR and no
// Ctrl-Z, the common case, with a search and a copy. Returns the number of
// characters stored, or -1 when the piece needs the byte-by-byte reader.
int store_plain_piece() {
    if (input_len - input_pos <= static_cast<std::size_t>(line_read_limit)) return -1;
    const unsigned char* piece = input_block.data() + input_pos;
    const std::size_t n = copy_piece(piece);
    // The byte-by-byte reader then stores the piece again from the start.
    if (!block_plain && (std::memchr(piece, '\r', n) != nullptr || std::memchr(piece, ctrl_z, n) != nullptr))
        return -1;
    input_pos += n;
    return static_cast<int>(n);
}

// Stores the next piece a byte at a time, through block refills, CR LF
// pairs and a Ctrl-Z; returns the number of characters stored.
int store_piece() {
    int n = 0;
    while (n < line_read_limit && fill_input()) {
        unsigned char c = input_block[input_pos];
        if (c == ctrl_z) {
            input_ended = true;
            input_pos = input_len;
            break;
        }
        ++input_pos;
        // A CR LF pair reaches the line as its LF and counts as one character.
        if (c == '\r' && fill_input() && input_block[input_pos] == '\n') {
            ++input_pos;
            c = '\n';
        }
        line_buffer[n] = c;
        ++n;
        if (c == '\n') break;
    }
    return n;
}

// The scanner's actions.
void take(unsigned char c) {
    if (token_length + 1 < static_cast<int>(token_text.size())) {
        token_text[token_length] = static_cast<char>(c);
        ++token_length;
        token_text[token_length] = '\0';
    }
    ++line_pos;
}

// Takes the characters from line_pos up to end at once. A name or number
// is most often short and not near the end of the buffers: then one fixed
// 16-byte copy carries it, bytes past its end included (the NUL ends it).
void take_until(int end) {
    constexpr int chunk = 16;
    int n = end - line_pos;
    const int room = static_cast<int>(token_text.size()) - 1 - token_length;
    if (n > room) n = room;
    if (n <= chunk && line_pos + chunk <= static_cast<int>(line_buffer.size()) &&
        token_length + chunk <= static_cast<int>(token_text.size()))
        std::memcpy(token_text.data() + token_length, line_buffer.data() + line_pos, chunk);
    else
        for (int i = 0; i < n; ++i) token_text[token_length + i] = static_cast<char>(line_buffer[line_pos + i]);
    token_length += n;
    token_text[token_length] = '\0';
    line_pos = end;
}

void skip() { ++line_pos; }

constexpr std::array<bool, 256> make_name_chars() {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c)
        chars[c] = char_classes[c] == class_letter || char_classes[c] == class_digit || c == '_';
    return chars;
}
// Letters, digits and '_': what an identifier is made of after its first letter.
constexpr std::array<bool, 256> name_chars = make_name_chars();

constexpr std::array<bool, 256> make_comment_chars() {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c)
        chars[c] = c != '*' && char_classes[c] != class_control && char_classes[c] != class_end;
    return chars;
}
// What a comment body skips without a second look: all but '*', NUL and control characters.
constexpr std::array<bool, 256> comment_chars = make_comment_chars();

int finish(int token) {
    last_token = token;
    return token;
}

// Skips the blanks at line_pos. Runs of spaces, indentation above all, go
// eight bytes at a time: the first byte that is not a space ends the run
// without a test per byte. What remains (a TAB, VT or FF) goes one by one.
void skip_blanks() {
    int pos = line_pos;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t eight_spaces = 0x2020202020202020;
        while (pos + 8 <= static_cast<int>(line_buffer.size())) {
            std::uint64_t word;
            std::memcpy(&word, line_buffer.data() + pos, sizeof word);
            const std::uint64_t differs = word ^ eight_spaces;
            if (differs != 0) {
                pos += std::countr_zero(differs) / 8;
                break;
            }
            pos += 8;
        }
    }
    while (start_actions[line_buffer[pos]].kind == start_skip) ++pos;
    line_pos = pos;
}

// States 123 and 124 take their whole run at once: digits, or letters,
// digits and '_'. Whatever ends the run, a NUL included, stays in place.
int take_integer() {
    int end = line_pos;
    while (char_classes[line_buffer[end]] == class_digit) ++end;
    take_until(end);
    return finish(token_integer);
}

int take_identifier() {
    int end = line_pos;
    while (name_chars[line_buffer[end]]) ++end;
    take_until(end);
    return finish(lookup_keyword(std::string_view(token_text.data(), static_cast<std::size_t>(token_length))));
}

int run_scanner() {
    for (;;) {
        const unsigned char c = line_buffer[line_pos];
        switch (scanner_state) {
        case state_start: {
            // Blanks stand between most tokens: skip them all, then test the two
            // most frequent kinds first, as plain tests predict better than the
            // jump of a switch.
            skip_blanks();
            const unsigned char first = line_buffer[line_pos];
            const start_action action = start_actions[first];
            if (action.kind == start_identifier) {
                scanner_state = state_identifier;
                return take_identifier();
            }
            if (action.kind == start_return) {
                take(first);
                return finish(action.value);
            }
            switch (action.kind) {
            case start_minus:  // binary after an operand, unary anywhere else
                take(first);
                return finish(last_token == token_identifier || last_token == token_integer
                                  ? token_binary_negative : token_negative);
            case start_enter: take(first); scanner_state = action.value; continue;
            case start_integer: scanner_state = state_integer; return take_integer();
            case start_end: return token_end_of_file;  // nothing consumed: the end is sticky
            case start_refill: next_source_line(); continue;
            default: skip(); return finish(token_illegal);
            }
        }
        case state_after_less: {
            if (c != '=') return finish(token_less);
            take(c);
            return finish(token_less_equal);
        }
        case state_after_greater: {
            if (c != '=') return finish(token_greater);
            take(c);
            return finish(token_greater_equal);
        }
        case state_after_assign: {
            if (c != '=') return finish(token_assignment);
            take(c);
            return finish(token_equal);
        }
        case state_after_ampersand: {
            if (c != '&') return finish(token_ampersand);
            take(c);
            return finish(token_and);
        }
        case state_after_not: {
            if (c != '=') return finish(token_not);
            take(c);
            return finish(token_not_equal);
        }
        case state_after_pipe: {
            if (c != '|') return finish(token_pipe);
            take(c);
            return finish(token_or);
        }
        case state_integer: return take_integer();
        case state_identifier: return take_identifier();
        case state_after_slash: {
            if (c != '*') return finish(token_division);
            skip();  // the comment's text is the '/' alone
            scanner_state = state_comment_star;
            continue;
        }
        case state_comment_star: {
            if (c == '*') { skip(); continue; }
            if (c == '/') { skip(); return finish(token_comment); }
            if (char_classes[c] == class_control) { next_source_line(); continue; }
            if (c == '\0') {
                report("?SYNTAX ERROR on line %lld.  %s\n", line_number, "EOF in middle of comment.");
                return token_end_of_file;
            }
            skip();
            scanner_state = state_comment;
            continue;
        }
        case state_comment: {
            if (c == '*') { skip(); scanner_state = state_comment_star; continue; }
            if (char_classes[c] == class_control) { next_source_line(); continue; }
            if (c == '\0') {
                report("?SYNTAX ERROR on line %lld.  %s\n", line_number, "EOF in middle of comment.");
                return token_end_of_file;
            }
            int pos = line_pos + 1;
            while (comment_chars[line_buffer[pos]]) ++pos;  // skip them
            line_pos = pos;
            continue;
        }
        case state_string: {
            if (c == '"') { take(c); return finish(token_string); }
            if (c == '\\') { take(c); scanner_state = state_string_escape; continue; }
            if (c == '\0') {
                report("?SYNTAX ERROR on line %lld.  %s\n", line_number, "EOF in middle string.");
                return token_end_of_file;
            }
            take(c);  // control characters, the newline included, belong to the string
            continue;
        }
        case state_string_escape: {
            take(c);  // whatever follows a backslash, a NUL included, stays in the text
            scanner_state = state_string;
            continue;
        }
        default:
            // next_token sets a valid state and every case above moves only between them.
            return token_end_of_file;
        }
    }
}

}  // namespace

bool start_source() {
    input_pos = 0;
    input_len = 0;
    input_ended = false;
    line_buffer.fill(0);
    line_pos = 0;
    token_text.fill('\0');
    token_length = 0;
    scanner_state = state_start;
    last_token = token_nothing;
    token_held_back = false;
    held_token = token_nothing;
    const std::size_t n = read_input_block();
    if (std::ferror(source_file)) {
        // A source whose first read fails outright, such as a directory, was
        // opened as a name only.
        if (n == 0) return false;
        fatal("The file %s could not be read\n", source_name);
    }
    input_ended = n == 0;
    return true;
}

void next_source_line() {
    line_pos = 0;
    ++line_number;
    int n = store_plain_piece();
    if (n < 0) n = store_piece();
    line_buffer[n] = 0;
    line_buffer[n + 1] = 0;
    observe_read(n);
    // A full piece with no newline is only the start of a line too long to read.
    if (n == line_read_limit && line_buffer[n - 1] != '\n' && fill_input() &&
        input_block[input_pos] != ctrl_z)
        fatal("Line %lld is longer than 77 characters.\n", line_number);
}

namespace {

// The operators that may take a second character, as the states 106 to 117
// of run_scanner decide them: after the first character, the second that
// makes the longer token, and the codes with and without it.
struct pair_rule {
    unsigned char second;
    unsigned char with;     // 0: the state is not one of these
    unsigned char without;
};

constexpr std::array<pair_rule, 130> make_pair_rules() {
    std::array<pair_rule, 130> rules{};
    rules[state_after_less] = {'=', token_less_equal, token_less};
    rules[state_after_greater] = {'=', token_greater_equal, token_greater};
    rules[state_after_assign] = {'=', token_equal, token_assignment};
    rules[state_after_ampersand] = {'&', token_and, token_ampersand};
    rules[state_after_not] = {'=', token_not_equal, token_not};
    rules[state_after_pipe] = {'|', token_or, token_pipe};
    return rules;
}
constexpr std::array<pair_rule, 130> pair_rules = make_pair_rules();
static_assert(state_string < static_cast<int>(pair_rules.size()) && pair_rules[state_after_slash].with == 0);

// The run of a name or a number from first to end taken as the first
// characters of the token, as take_until takes it: 16 bytes copied at once
// where they fit, the bytes after the run and its NUL included.
inline void take_run(const unsigned char* first, const unsigned char* end) {
    constexpr std::ptrdiff_t chunk = 16;
    const std::ptrdiff_t n = end - first;  // at most 77: a read stores 78 characters and its NUL ends the run
    static_assert(line_read_limit < static_cast<int>(token_text.size()));
    if (n <= chunk && first + chunk <= line_buffer.data() + line_buffer.size())
        std::memcpy(token_text.data(), first, chunk);
    else
        for (std::ptrdiff_t i = 0; i < n; ++i) token_text[static_cast<std::size_t>(i)] = static_cast<char>(first[i]);
    token_text[static_cast<std::size_t>(n)] = '\0';
    token_length = static_cast<int>(n);
    line_pos = static_cast<int>(end - line_buffer.data());
}

// A token of the one character at p taken, as take does it from the start
// state, which the machine is then in again.
inline void take_one(const unsigned char* p) {
    token_text[0] = static_cast<char>(*p);
    token_text[1] = '\0';
    token_length = 1;
    line_pos = static_cast<int>(p + 1 - line_buffer.data());
    scanner_state = state_start;
}

// skip_blanks' run of spaces from p, eight bytes at a time where the
// buffer holds eight more: the first byte that is not a space ends it.
inline const unsigned char* skip_spaces(const unsigned char* p) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t eight_spaces = 0x2020202020202020;
        while (p + 8 <= line_buffer.data() + line_buffer.size()) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t differs = word ^ eight_spaces;
            if (differs != 0) return p + std::countr_zero(differs) / 8;
            p += 8;
        }
    }
    while (*p == ' ') ++p;
    return p;
}

// Out of the hot path: a read between tokens, made as the start state makes
// it. Returns the position to scan from.
[[gnu::noinline]] int refill_between_tokens() {
    token_length = 0;
    token_text[0] = '\0';
    scanner_state = state_start;
    next_source_line();
    return 0;
}

// Out of the hot path: the machine, from the start state at pos.
[[gnu::noinline]] int scan_by_machine(int pos) {
    token_length = 0;
    token_text[0] = '\0';
    scanner_state = state_start;
    line_pos = pos;
    const int code = run_scanner();
    observe_token(code);
    return code;
}

}  // namespace

// The start state's commonest work is done here, with the position in a
// local, before the machine above is entered: blanks, reads, names,
// numbers, the tokens of one character and the operators of two. Each
// shortcut does what the start state and the state it enters do (the case
// state_start of run_scanner, take_identifier, take_integer, the states 106
// to 117, take and finish): the same characters taken, the same text, and
// the same line_pos, scanner_state and last_token written back, so the next
// call, the parsers and the views find what the machine leaves. Anything
// else (a '/', a string, the end, an illegal character) goes to the machine,
// in the start state, at the character the shortcuts stopped on.
int next_token() {
    if (token_held_back) {
        token_held_back = false;
        return held_token;
    }
    return scan_next_token();
}

bool token_is_held_back() { return token_held_back; }

[[gnu::flatten]] int scan_next_token() {
    const unsigned char* const line = line_buffer.data();
    const unsigned char* p = line + line_pos;
    for (;;) {
        // One blank stands before most tokens: skipped before the dispatch.
        if (*p == ' ') ++p;
        observe_token_start(p);
        const unsigned char first = *p;
        const start_action action = start_actions[first];
        if (action.kind == start_identifier) {
            // State 124: the whole run of letters, digits and '_'.
            const unsigned char* end = p + 1;
            while (name_chars[*end]) ++end;
            scanner_state = state_identifier;
            take_run(p, end);
            const int code = lookup_keyword(std::string_view(token_text.data(), static_cast<std::size_t>(end - p)));
            last_token = code;
            observe_token(code);
            return code;
        }
        if (action.kind == start_return) {
            // take, then finish.
            take_one(p);
            last_token = action.value;
            observe_token(action.value);
            return action.value;
        }
        if (action.kind == start_refill) {
            // The end of a line, at the end of most statements; then the
            // indentation, the commonest run of spaces.
            p = line + refill_between_tokens();
            if (*p == ' ') p = skip_spaces(p);
            continue;
        }
        if (action.kind == start_integer) {
            // State 123: the whole run of digits.
            const unsigned char* end = p + 1;
            while (char_classes[*end] == class_digit) ++end;
            scanner_state = state_integer;
            take_run(p, end);
            last_token = token_integer;
            observe_token(token_integer);
            return token_integer;
        }
        if (action.kind == start_minus) {
            // take, then finish: '-' is binary after an operand, unary elsewhere.
            take_one(p);
            const int code = last_token == token_identifier || last_token == token_integer
                                 ? token_binary_negative : token_negative;
            last_token = code;
            observe_token(code);
            return code;
        }
        if (action.kind == start_enter && pair_rules[action.value].with != 0) {
            // take, enter the state, and there take the second character
            // when it is the one that makes the longer token.
            const pair_rule rule = pair_rules[action.value];
            token_text[0] = static_cast<char>(first);
            scanner_state = action.value;
            int code;
            if (p[1] == rule.second) {
                token_text[1] = static_cast<char>(rule.second);
                token_text[2] = '\0';
                token_length = 2;
                line_pos = static_cast<int>(p + 2 - line);
                code = rule.with;
            } else {
                token_text[1] = '\0';
                token_length = 1;
                line_pos = static_cast<int>(p + 1 - line);
                code = rule.without;
            }
            last_token = code;
            observe_token(code);
            return code;
        }
        if (action.kind == start_skip) {
            // skip_blanks: the rest of a run of spaces eight bytes at a
            // time, then any other blank through the dispatch.
            p = skip_spaces(p + 1);
            continue;
        }
        return scan_by_machine(static_cast<int>(p - line));
    }
}

void push_back_token() {
    token_held_back = true;
    held_token = current_token;
}
