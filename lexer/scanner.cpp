// The scanner state machine. It walks the line reader's current piece with a
// numbered state, from the start state between tokens to the state that
// returns, and returns one token code per call; the end of a piece makes the
// next read.
#include "lexer/scanner.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if MIREL_SIXTEEN_AT_ONCE
#include <emmintrin.h>
#endif

#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"

// Every global of this file is reset in reset_scanner.
int line_pos = 0;
std::array<char, line_scan_room> token_text;
int token_length = 0;
int current_token = 0;

namespace {

int last_token = 0;                          // the code last returned: decides what a '-' is
bool token_held_back = false;                // next_token delivers held_token instead of scanning
int held_token = 0;                          // the token pushed back, its text still in token_text

// ---- Tables ----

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

// What the start state does with each character: one table look-up a token.
constexpr unsigned char start_illegal = 0;   // skip; return 58
constexpr unsigned char start_return = 1;    // take; return value
constexpr unsigned char start_minus = 2;     // take; return 56 or 18 by the token before
constexpr unsigned char start_enter = 3;     // take; go to state value, 103 or 128
constexpr unsigned char start_pair = 4;      // take; go to state value, one of 106 to 117
constexpr unsigned char start_integer = 5;   // go to state value, 123, which takes the whole run
constexpr unsigned char start_identifier = 6; // go to state value, 124, which takes the whole run
constexpr unsigned char start_end = 7;       // return 57, consuming nothing
constexpr unsigned char start_refill = 8;    // refill
constexpr unsigned char start_skip = 9;      // skip the blanks

struct start_action {
    unsigned char kind;
    unsigned char value;
};

constexpr std::array<start_action, 256> make_start_actions() {
    std::array<start_action, 256> actions{};
    auto single = [&](char c, int token) { actions[static_cast<unsigned char>(c)] = {start_return, static_cast<unsigned char>(token)}; };
    auto enter = [&](char c, int state) { actions[static_cast<unsigned char>(c)] = {start_enter, static_cast<unsigned char>(state)}; };
    auto pair = [&](char c, int state) { actions[static_cast<unsigned char>(c)] = {start_pair, static_cast<unsigned char>(state)}; };
    for (int c = 0; c < 256; ++c) {
        switch (char_classes[c]) {
        case class_digit: actions[c] = {start_integer, state_integer}; break;
        case class_letter: actions[c] = {start_identifier, state_identifier}; break;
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
    pair('<', state_after_less);
    pair('!', state_after_not);
    enter('"', state_string);
    pair('=', state_after_assign);
    pair('&', state_after_ampersand);
    single('(', token_left_paren);
    single(')', token_right_paren);
    pair('>', state_after_greater);
    single(';', token_semicolon);
    enter('/', state_after_slash);
    pair('|', state_after_pipe);
    return actions;
}
constexpr std::array<start_action, 256> start_actions = make_start_actions();
static_assert(start_actions['_'].kind == start_illegal && start_actions[0x80].kind == start_illegal);
static_assert(start_actions['\t'].kind == start_skip && start_actions['\r'].kind == start_refill);
static_assert(start_actions['7'].value == state_integer && start_actions['x'].value == state_identifier);

// The operators that may take a second character, states 106 to 117: the
// second character that makes the longer token, and the codes with and
// without it.
struct pair_rule {
    unsigned char second;
    unsigned char with;
    unsigned char without;
};

// Each pair's rule goes to the state its first character enters.
constexpr std::array<pair_rule, 130> make_pair_rules() {
    std::array<pair_rule, 130> rules{};
    for (const token_pair& pair : token_pairs)
        rules[start_actions[static_cast<unsigned char>(pair.first)].value] = {
            static_cast<unsigned char>(pair.second), static_cast<unsigned char>(pair.with),
            static_cast<unsigned char>(pair.without)};
    return rules;
}
constexpr std::array<pair_rule, 130> pair_rules = make_pair_rules();
static_assert(state_string_escape < static_cast<int>(pair_rules.size()));

// The states the start state enters by start_pair are those with a rule,
// each pair's first character enters one, and the start state enters no
// other state but the slash and the string.
constexpr bool entered_states_have_cases() {
    for (const token_pair& pair : token_pairs)
        if (start_actions[static_cast<unsigned char>(pair.first)].kind != start_pair) return false;
    for (const start_action action : start_actions) {
        if (action.kind == start_pair && pair_rules[action.value].with == 0) return false;
        if (action.kind == start_enter && action.value != state_after_slash && action.value != state_string)
            return false;
    }
    return true;
}
static_assert(entered_states_have_cases());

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

constexpr std::array<bool, 256> make_string_chars() {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c) chars[c] = c != '"' && c != '\\' && c != '\0';
    return chars;
}
// What a string's state takes and stays in: all but its closing quote, a backslash and the NUL.
constexpr std::array<bool, 256> string_chars = make_string_chars();

// ---- Searches, sixteen bytes at a time ----
// Each finds the first byte from p that a table says no to, and gives what
// the byte-at-a-time loop over that table gives: a chunk test finds every
// byte the table says no to (and maybe a few more), and the table decides
// each byte the test finds. A chunk of sixteen is loaded only while every
// byte before it was a yes, and the NUL that ends a read (by index 78) is a
// no to every table: no chunk starts past index 78, and line_buffer holds
// sixteen bytes from there.
static_assert(line_read_limit + 16 <= static_cast<int>(line_buffer.size()));

// The bytes the chunk tests find: '*', 127 and every code up to 31 (the
// blanks TAB, VT and FF among them, which a comment skips); '"', '\\' and
// NUL; all but letters, digits and '_'.
constexpr bool comment_stop(int c) { return c == '*' || c == 127 || c <= 31; }
constexpr bool string_stop(int c) { return c == '"' || c == '\\' || c == 0; }
constexpr bool name_stop(int c) {
    return !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && !(c >= '0' && c <= '9') && c != '_';
}
constexpr bool stops_cover(bool (*stop)(int), const std::array<bool, 256>& table) {
    for (int c = 0; c < 256; ++c)
        if (!table[c] && !stop(c)) return false;
    return true;
}
static_assert(stops_cover(comment_stop, comment_chars) && stops_cover(string_stop, string_chars) &&
              stops_cover(name_stop, name_chars));

#if MIREL_SIXTEEN_AT_ONCE
// The chunk tests: a byte of the result is all ones where the stop holds.
inline __m128i comment_stops(__m128i bytes) {
    const __m128i low_controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(31)), bytes);
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('*')),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8(127))),
                        low_controls);
}
inline __m128i string_stops(__m128i bytes) {
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
                        _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
}
// A letter is a byte whose value with bit 5 set lies from 'a' to 'z'; the
// ranges are tested as unsigned bytes: min(x - low, width) == x - low.
inline __m128i name_stops(__m128i bytes) {
    const auto in_range = [](__m128i x, char low, char width) {
        const __m128i from = _mm_sub_epi8(x, _mm_set1_epi8(low));
        return _mm_cmpeq_epi8(_mm_min_epu8(from, _mm_set1_epi8(width)), from);
    };
    const __m128i letter = in_range(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 'z' - 'a');
    const __m128i digit = in_range(bytes, '0', '9' - '0');
    const __m128i underscore = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'));
    return _mm_andnot_si128(_mm_or_si128(_mm_or_si128(letter, digit), underscore), _mm_set1_epi8(-1));
}

// The first byte from p that table says no to, found by the chunk test stops.
template <__m128i (*stops)(__m128i)>
inline const unsigned char* find_stop(const unsigned char* p, const std::array<bool, 256>& table) {
    for (;;) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops(bytes)));
        if (mask == 0) {
            p += 16;
            continue;
        }
        p += std::countr_zero(mask);
        if (!table[*p]) return p;
        ++p;
    }
}
#endif

// The first byte from p that is no comment text.
inline const unsigned char* comment_text_end(const unsigned char* p) {
#if MIREL_SIXTEEN_AT_ONCE
    return find_stop<comment_stops>(p, comment_chars);
#else
    while (comment_chars[*p]) ++p;
    return p;
#endif
}

// The first byte from p that the string's state does not simply take.
inline const unsigned char* string_text_end(const unsigned char* p) {
#if MIREL_SIXTEEN_AT_ONCE
    return find_stop<string_stops>(p, string_chars);
#else
    while (string_chars[*p]) ++p;
    return p;
#endif
}

// The first byte from p that is no part of a name. Most names are short, and
// a chunk search costs more than a loop over a few bytes: the loop looks at
// the first twelve (total_12 ends in the loop), the chunks at what follows.
inline const unsigned char* name_end(const unsigned char* p) {
    const unsigned char* end = p;
    for (const unsigned char* const looped = p + 12; end != looped; ++end)
        if (!name_chars[*end]) return end;
#if MIREL_SIXTEEN_AT_ONCE
    return find_stop<name_stops>(end, name_chars);
#else
    while (name_chars[*end]) ++end;
    return end;
#endif
}

// ---- Actions ----
// They work on the machine's cursor p in line_buffer and on n, the
// characters of token_text taken so far: locals of the machine, written
// back to line_pos and token_length when it returns.

// The character at p becomes the next of the token's text.
inline void take(const unsigned char*& p, int& n) {
    if (n + 1 < static_cast<int>(token_text.size())) {
        token_text[static_cast<std::size_t>(n)] = static_cast<char>(*p);
        ++n;
    }
    ++p;
}

// The characters from p to end are taken, as take takes them one by one:
// stored while token_text has room, skipped after that.
inline void take_span(const unsigned char*& p, const unsigned char* end, int& n) {
    const int room = static_cast<int>(token_text.size()) - 1 - n;
    const int length = static_cast<int>(end - p);
    const int stored = length < room ? length : room;
    if (stored > 0) {
        std::memcpy(token_text.data() + n, p, static_cast<std::size_t>(stored));
        n += stored;
    }
    p = end;
}

// The run from p to end becomes the token's whole text (nothing is taken
// before a name or a number). A name or number is most often short: then
// one fixed 16-byte copy carries it, bytes past its end included, which the
// NUL written when the machine returns cuts off.
inline void take_run(const unsigned char*& p, const unsigned char* end, int& n) {
    constexpr std::ptrdiff_t chunk = 16;
    const std::ptrdiff_t length = end - p;  // at most line_read_limit: the NUL that ends the read ends the run
    static_assert(line_read_limit < static_cast<int>(token_text.size()) &&
                  chunk <= static_cast<int>(token_text.size()));
    static_assert(line_scan_room + chunk <= static_cast<int>(line_buffer.size()),
                  "a run starts in the bytes the scanner may stand on");
    if (length <= chunk)
        std::memcpy(token_text.data(), p, chunk);
    else
        std::memcpy(token_text.data(), p, static_cast<std::size_t>(length));
    n = static_cast<int>(length);
    p = end;
}

// A run of spaces from p, indentation above all, sixteen bytes at a time
// where the processor compares sixteen at once, else eight in a word on a
// little-endian machine: the first byte that is not a space ends it without
// a test per byte. The NUL that ends the read ends the run by index
// line_read_limit at the latest, and line_buffer holds sixteen bytes from
// there.
inline const unsigned char* skip_spaces(const unsigned char* p) {
    static_assert(line_read_limit + 16 <= static_cast<int>(line_buffer.size()));
#if MIREL_SIXTEEN_AT_ONCE
    for (;;) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned spaces = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
        const unsigned others = ~spaces & 0xFFFFu;
        if (others != 0) return p + std::countr_zero(others);
        p += 16;
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t eight_spaces = 0x2020202020202020;
        for (;;) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t differs = word ^ eight_spaces;
            if (differs != 0) return p + std::countr_zero(differs) / 8;
            p += 8;
        }
    } else {
        while (*p == ' ') ++p;
        return p;
    }
#endif
}

// The blanks from p: runs of spaces by skip_spaces, a TAB, VT or FF one by one.
inline const unsigned char* skip_blanks(const unsigned char* p) {
    for (;;) {
        p = skip_spaces(p);
        if (char_classes[*p] != class_blank) return p;
        ++p;
    }
}

// ---- The machine ----
// Each state takes what it takes from the cursor and gives what comes next:
// a token's code (0 to 58), which ends the token, or the state to go on in
// (103 and above, so the two never meet). The states that always end the
// token they are entered in, the pairs and the runs of names and numbers,
// are routines the start state calls as it enters them; the others, which
// may span characters and reads, are the cases of the machine's loop.
constexpr int first_state = 100;
static_assert(token_code_count <= first_state && state_after_slash >= first_state);

// States 106 to 117, a first character taken: the longer token when the
// next character is the rule's second.
inline int pair_state(int state, const unsigned char*& p, int& n) {
    const pair_rule rule = pair_rules[static_cast<std::size_t>(state)];
    if (*p != rule.second) return rule.without;
    take(p, n);
    return rule.with;
}

// State 123: the whole run of digits; what ends it stays in place.
inline int integer_state(const unsigned char*& p, int& n) {
    const unsigned char* end = p;
    while (char_classes[*end] == class_digit) ++end;
    take_run(p, end, n);
    return token_integer;
}

// State 124: the whole run of letters, digits and '_', then its keyword.
inline int identifier_state(const unsigned char*& p, int& n) {
    take_run(p, name_end(p), n);
    return lookup_keyword(std::string_view(token_text.data(), static_cast<std::size_t>(n)));
}

// State 125, between tokens. The machine's case for it calls it, and the
// entry calls it directly for each token.
[[gnu::always_inline]] inline int start_state(const unsigned char*& p, int& n) {
    // One blank stands before most tokens: skipped without a branch. What
    // the dispatch then finds is what it would find for it.
    static_assert(start_actions[' '].kind == start_skip);
    p += *p == ' ';
    observe_token_start(p);
    const start_action action = start_actions[*p];
    switch (action.kind) {
    case start_identifier: return identifier_state(p, n);
    case start_return: take(p, n); return action.value;
    case start_refill:
        // The next read. Its indentation, the commonest run of blanks, is
        // skipped at once, as the start state would skip it next.
        next_source_line();
        p = line_buffer.data();
        if (*p == ' ') p = skip_blanks(p);
        return state_start;
    case start_integer: return integer_state(p, n);
    case start_minus:  // binary after an operand, unary anywhere else
        take(p, n);
        return minus_is_binary_after(last_token) ? token_binary_negative : token_negative;
    case start_pair: take(p, n); return pair_state(action.value, p, n);
    case start_enter: take(p, n); return action.value;
    case start_skip: p = skip_blanks(p); return state_start;
    case start_end: return token_end_of_file;  // nothing consumed: the end is sticky
    default: ++p; return token_illegal;        // start_illegal: skipped, not taken
    }
}

// A comment, in state, has met a control character or the NUL. At a control
// character it goes on in the same state after the next read; at the NUL the
// input ends inside it.
inline int comment_interrupted(const unsigned char*& p, int state) {
    if (*p != '\0') {
        next_source_line();
        p = line_buffer.data();
        return state;
    }
    report("?SYNTAX ERROR on line %lld.  %s\n", line_number, "EOF in middle of comment.");
    return token_end_of_file;
}
static_assert(!comment_chars['*'] && !comment_chars['\n'] && !comment_chars['\0'] && comment_chars[' ']);

// One step of the machine in state, at the character at p.
inline int machine_step(int state, const unsigned char*& p, int& n) {
    switch (state) {
    case state_start: return start_state(p, n);
    case state_after_slash: {
        if (*p != '*') return token_division;
        ++p;  // skipped: the comment's text is the '/' alone
        return state_comment_star;
    }
    case state_comment_star: {
        const unsigned char c = *p;
        if (c == '*') { ++p; return state_comment_star; }
        if (c == '/') { ++p; return token_comment; }
        if (!comment_chars[c]) return comment_interrupted(p, state_comment_star);
        ++p;
        return state_comment;
    }
    case state_comment: {
        const unsigned char c = *p;
        if (c == '*') { ++p; return state_comment_star; }
        if (!comment_chars[c]) return comment_interrupted(p, state_comment);
        p = comment_text_end(p + 1);  // skipped
        return state_comment;
    }
    case state_string: {
        const unsigned char c = *p;
        if (c == '"') { take(p, n); return token_string; }
        if (c == '\\') { take(p, n); return state_string_escape; }
        if (c == '\0') {
            report("?SYNTAX ERROR on line %lld.  %s\n", line_number, "EOF in middle string.");
            return token_end_of_file;
        }
        take(p, n);  // control characters, the newline included, belong to the string
        take_span(p, string_text_end(p), n);
        return state_string;
    }
    case state_string_escape:
    default: {  // no state but these is ever given to the machine (entered_states_have_cases)
        take(p, n);  // whatever follows a backslash, a NUL included, stays in the text
        return state_string;
    }
    }
}

// Scans one token from line_pos, in the start state. The cursor and the
// length of the text stay in locals while the machine runs, and are written
// back with the code.
[[gnu::always_inline]] inline int scan_token() {
    const unsigned char* const line = line_buffer.data();
    const unsigned char* p = line + line_pos;
    int n = 0;
    int next = start_state(p, n);
    while (next >= first_state) next = machine_step(next, p, n);
    token_text[static_cast<std::size_t>(n)] = '\0';
    token_length = n;
    line_pos = static_cast<int>(p - line);
    last_token = next;
    observe_token(next);
    return next;
}

}  // namespace

// ---- Entry points ----

void reset_scanner() {
    line_pos = 0;
    token_text.fill('\0');
    token_length = 0;
    current_token = token_nothing;
    last_token = token_nothing;
    token_held_back = false;
    held_token = token_nothing;
}

[[gnu::flatten]] int next_token() {
    if (token_held_back) {
        token_held_back = false;
        return held_token;
    }
    return scan_token();
}

void push_back_token() {
    token_held_back = true;
    held_token = current_token;
}
