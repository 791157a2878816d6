// The line reader and the scanner on source text held in memory, in tables
// of snippets (tests/support/scan_cases.h). Codes are named; the row
// "numbering" alone writes them as numbers, and pins the fixed numbering of
// every code the scanner returns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "output/report.h"
#include "in_process.h"
#include "lexer/reader.h"
#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "scan_cases.h"

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes in a source

// The characters a line holds before its newline: a read stores it whole.
constexpr int longest_line = line_read_limit - 1;

std::string letters(int n) { return std::string(static_cast<std::size_t>(n), 'a'); }

// A comment line of length bytes, its newline included (length 5 or more).
std::string comment_line(int length) {
    return "/*" + std::string(static_cast<std::size_t>(length - 5), 'c') + "*/\n";
}

// count comment lines of length bytes each.
std::string comment_lines(int count, int length) {
    std::string text;
    for (int i = 0; i < count; ++i) text += comment_line(length);
    return text;
}

const std::string too_long_line_1 = "Line 1 is longer than 77 characters.\n";
const std::string comment_eof_line_1 = "?SYNTAX ERROR on line 1.  EOF in middle of comment.\n";
const std::string string_eof_line_1 = "?SYNTAX ERROR on line 1.  EOF in middle string.\n";

// Every code the scanner returns, by its number, in the fixed numbering: the
// one row that writes codes as numbers.
const scan_case numbering_cases[] = {
    {"numbering",
     "a * } { < <= ! != | || 1 + > >= = == -\"s\"/**/( ) & && ; / ,\n"
     "auto break case char continue default do\n"
     "double else enum extern float for goto\n"
     "if int long register return short sizeof\n"
     "static struct switch typedef union unsigned while\n"
     "x- #",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
      28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
      54, 55,
      1, 56, 58, 57},
     6},
};
INSTANTIATE_TEST_SUITE_P(Numbering, Scan, testing::ValuesIn(numbering_cases), case_name);

const scan_case operator_cases[] = {
    {"single", "+*{},();", {token_plus, token_asterisk, token_left_brace, token_right_brace, token_comma,
     token_left_paren, token_right_paren, token_semicolon, token_end_of_file}, 1, "",
     {"+", "*", "{", "}", ",", "(", ")", ";", ""}},
    {"pairs", "<= >= == && != ||", {token_less_equal, token_greater_equal, token_equal, token_and,
     token_not_equal, token_or, token_end_of_file}, 1, "",
     {"<=", ">=", "==", "&&", "!=", "||", ""}},
    {"halves", "< > = & ! | /", {token_less, token_greater, token_assignment, token_ampersand, token_not,
     token_pipe, token_division, token_end_of_file}, 1, "",
     {"<", ">", "=", "&", "!", "|", "/", ""}},
    // The second character is taken only when it completes the pair.
    {"half_then_pair", "<<=>>=!!=&&&|||===", {token_less, token_less_equal, token_greater,
     token_greater_equal, token_not, token_not_equal, token_and, token_ampersand, token_or, token_pipe,
     token_equal, token_assignment, token_end_of_file}, 1, "",
     {"<", "<=", ">", ">=", "!", "!=", "&&", "&", "||", "|", "==", "=", ""}},
    {"pair_split_by_blank", "< = & & | |", {token_less, token_assignment, token_ampersand, token_ampersand,
     token_pipe, token_pipe, token_end_of_file}, 1},
    {"pair_not_joined_across_lines", "!\n=", {token_not, token_assignment, token_end_of_file}, 2},
    {"half_at_end_of_input", "x<", {token_identifier, token_less, token_end_of_file}, 1},
    {"operands_glued", "a<=b!=c", {token_identifier, token_less_equal, token_identifier, token_not_equal,
     token_identifier, token_end_of_file}, 1},
    {"slash_then_letter", "/x", {token_division, token_identifier, token_end_of_file}, 1, "", {"/", "x", ""}},
    {"slash_blank_star", "/ *", {token_division, token_asterisk, token_end_of_file}, 1},
    // A half pair right before a letter, or a '|' before a '}', stays a half.
    {"assignment_glued", "x=y;", {token_identifier, token_assignment, token_identifier, token_semicolon,
     token_end_of_file}, 1, "",
     {"x", "=", "y", ";", ""}},
    {"less_glued", "x = a<b;", {token_identifier, token_assignment, token_identifier, token_less,
     token_identifier, token_semicolon, token_end_of_file}, 1, "",
     {"x", "=", "a", "<", "b", ";", ""}},
    {"pipe_before_brace", "a = b |}", {token_identifier, token_assignment, token_identifier, token_pipe,
     token_right_brace, token_end_of_file}, 1},
    {"halves_before_letters", "<a>b=c&d!e|f", {token_less, token_identifier, token_greater, token_identifier,
     token_assignment, token_identifier, token_ampersand, token_identifier, token_not, token_identifier,
     token_pipe, token_identifier, token_end_of_file}, 1},
    // After a name longer than the operator, its text is the operator alone.
    {"pairs_after_longer_names", "abc <= abc >= abc == abc != abc && abc || abc", {token_identifier,
     token_less_equal, token_identifier, token_greater_equal, token_identifier, token_equal, token_identifier,
     token_not_equal, token_identifier, token_and, token_identifier, token_or, token_identifier,
     token_end_of_file}, 1, "",
     {"abc", "<=", "abc", ">=", "abc", "==", "abc", "!=", "abc", "&&", "abc", "||", "abc", ""}},
    {"halves_after_longer_names", "abc < abc > abc = abc & abc ! abc | abc", {token_identifier, token_less,
     token_identifier, token_greater, token_identifier, token_assignment, token_identifier, token_ampersand,
     token_identifier, token_not, token_identifier, token_pipe, token_identifier, token_end_of_file}, 1, "",
     {"abc", "<", "abc", ">", "abc", "=", "abc", "&", "abc", "!", "abc", "|", "abc", ""}},
    // '!' and seven blanks: the first eight bytes differ from blanks in a single bit.
    {"not_then_seven_blanks", "!       ", {token_not, token_end_of_file}, 1},
    {"not_then_seven_blanks_newline", "!       \n", {token_not, token_end_of_file}, 2},
};
INSTANTIATE_TEST_SUITE_P(Operators, Scan, testing::ValuesIn(operator_cases), case_name);

// '-' is Binary negative right after an Identifier or an Integer, Negative after anything else.
const scan_case minus_cases[] = {
    {"after_identifier", "a-1", {token_identifier, token_binary_negative, token_integer, token_end_of_file},
     1, "",
     {"a", "-", "1", ""}},
    {"after_right_paren", "(a)-1", {token_left_paren, token_identifier, token_right_paren, token_negative,
     token_integer, token_end_of_file}, 1},
    {"after_assignment", "=-1", {token_assignment, token_negative, token_integer, token_end_of_file}, 1},
    {"two_after_integer", "1--", {token_integer, token_binary_negative, token_negative, token_end_of_file}, 1,
     "",
     {"1", "-", "-", ""}},
    {"after_single_pipe", "a|-", {token_identifier, token_pipe, token_negative, token_end_of_file}, 1},
    {"after_comment", "a/**/-1", {token_identifier, token_comment, token_negative, token_integer,
     token_end_of_file}, 1},
    {"at_start_of_file", "-1", {token_negative, token_integer, token_end_of_file}, 1},
    {"after_keyword", "return-1", {token_return, token_negative, token_integer, token_end_of_file}, 1},
    {"after_illegal_character", "a#-1", {token_identifier, token_illegal, token_negative, token_integer,
     token_end_of_file}, 1},
    {"after_string", "\"s\"-1", {token_string, token_negative, token_integer, token_end_of_file}, 1},
    {"blank_between", "a -1 - -1", {token_identifier, token_binary_negative, token_integer,
     token_binary_negative, token_negative, token_integer, token_end_of_file}, 1},
    {"operand_on_line_before", "a\n-1", {token_identifier, token_binary_negative, token_integer,
     token_end_of_file}, 2},
};
INSTANTIATE_TEST_SUITE_P(Minus, Scan, testing::ValuesIn(minus_cases), case_name);

const scan_case word_cases[] = {
    {"integer_then_letters", "123abc", {token_integer, token_identifier, token_end_of_file}, 1, "",
     {"123", "abc", ""}},
    {"hex_looking", "0x1F", {token_integer, token_identifier, token_end_of_file}, 1, "", {"0", "x1F", ""}},
    {"underscore_ends_integer", "12_3", {token_integer, token_illegal, token_integer, token_end_of_file}, 1,
     "",
     {"12", "", "3", ""}},
    {"leading_underscore", "_abc", {token_illegal, token_identifier, token_end_of_file}, 1, "",
     {"", "abc", ""}},
    {"underscore_inside_identifier", "a_1 b__", {token_identifier, token_identifier, token_end_of_file}, 1,
     "",
     {"a_1", "b__", ""}},
    {"blank_ends_token", "ab cd 12 34", {token_identifier, token_identifier, token_integer, token_integer,
     token_end_of_file}, 1, "",
     {"ab", "cd", "12", "34", ""}},
    {"illegal_characters", "#$%'.:?@[\\]^`~", {token_illegal, token_illegal, token_illegal, token_illegal,
     token_illegal, token_illegal, token_illegal, token_illegal, token_illegal, token_illegal, token_illegal,
     token_illegal, token_illegal, token_illegal, token_end_of_file}, 1},
};
INSTANTIATE_TEST_SUITE_P(Words, Scan, testing::ValuesIn(word_cases), case_name);

const scan_case comment_cases[] = {
    {"slash_star_slash", "/*/", {token_comment, token_end_of_file}, 1, "", {"/", ""}},
    {"empty", "/**/", {token_comment, token_end_of_file}, 1, "", {"/", ""}},
    {"stars_inside", "/*** a * b **/x", {token_comment, token_identifier, token_end_of_file}, 1, "",
     {"/", "x", ""}},
    {"not_nested", "/* /* */ */", {token_comment, token_asterisk, token_division, token_end_of_file}, 1},
    {"across_lines", "/* a\nb */x\n", {token_comment, token_identifier, token_end_of_file}, 3},
    {"star_at_line_end_slash_on_next", "/* a *\n/x\n", {token_comment, token_identifier, token_end_of_file},
     3},
    {"slash_on_next_line_without_star", "/* a\n/x */y\n", {token_comment, token_identifier,
     token_end_of_file}, 3},
    // A letter or a digit first, or right after a '*', is skipped like any other character.
    {"letter_first", "/*x*/\nint a;\n", {token_comment, token_int, token_identifier, token_semicolon,
     token_end_of_file}, 3},
    {"digit_first", "/*1*/a", {token_comment, token_identifier, token_end_of_file}, 1},
    {"letter_after_star", "/* *x*/a", {token_comment, token_identifier, token_end_of_file}, 1},
    {"digit_after_stars", "/***9 */a", {token_comment, token_identifier, token_end_of_file}, 1},
    {"unterminated_after_opening", "/*", {token_end_of_file}, 1, comment_eof_line_1},
    {"unterminated_after_star", "/* a *", {token_end_of_file}, 1, comment_eof_line_1},
    {"unterminated_over_lines", "/* a\nb\n", {token_end_of_file}, 3,
     "?SYNTAX ERROR on line 3.  EOF in middle of comment.\n"},
    // A control character other than TAB, VT and FF drops the rest of the read.
    {"control_character_drops_rest_of_read", "/* a\x01*/ b\n*/c", {token_comment, token_identifier,
     token_end_of_file}, 2, "",
     {"/", "c", ""}},
};
INSTANTIATE_TEST_SUITE_P(Comments, Scan, testing::ValuesIn(comment_cases), case_name);

const scan_case string_cases[] = {
    {"plain", "\"abc\"", {token_string, token_end_of_file}, 1, "", {"\"abc\"", ""}},
    {"escapes_kept", R"("a\nb\t")", {token_string, token_end_of_file}, 1, "", {R"("a\nb\t")", ""}},
    {"escaped_quote", R"("a\"b"x)", {token_string, token_identifier, token_end_of_file}, 1, "", {R"("a\"b")",
     "x", ""}},
    {"escaped_backslash_then_quote", R"("a\\"x)", {token_string, token_identifier, token_end_of_file}, 1, "",
     {R"("a\\")", "x", ""}},
    {"comment_opener_inside", "\"/*\"x", {token_string, token_identifier, token_end_of_file}, 1, "",
     {"\"/*\"", "x", ""}},
    {"two_in_a_row", "\"a\"\"b\"", {token_string, token_string, token_end_of_file}, 1, "",
     {"\"a\"", "\"b\"", ""}},
    {"control_characters_taken", "\"\x01\x7f\r\"", {token_string, token_end_of_file}, 1, "",
     {"\"\x01\x7f\r\"", ""}},
    // The newline is taken and the NUL after it ends the string.
    {"unterminated_on_its_line", "\"ab\ncd\"\n", {token_end_of_file}, 1, string_eof_line_1, {"\"ab\n"}},
    {"unterminated_at_end_of_input", "\"ab", {token_end_of_file}, 1, string_eof_line_1, {"\"ab"}},
    {"backslash_last_of_input", "\"ab\\", {token_end_of_file}, 1, string_eof_line_1, {"\"ab\\"}},
    // The byte after the one the backslash takes is the end of the input, not
    // what a longer line before left in the buffer.
    {"backslash_last_of_input_after_longer_line", "/*xx\"*/\n\"\\", {token_comment, token_end_of_file}, 2,
     "?SYNTAX ERROR on line 2.  EOF in middle string.\n", {"/", "\"\\"}},
    // The same byte where the read before left a '"', which would close the
    // string: the read's second NUL stands right after its first.
    {"backslash_last_of_input_after_quote_at_index_3", "int a;\n/*x\"*/\n\"\\", {token_int, token_identifier,
     token_semicolon, token_comment, token_end_of_file}, 3, "?SYNTAX ERROR on line 3.  EOF in middle string.\n"},
    // The read's line_read_limit characters and the NUL stepped over: the longest token.
    {"backslash_last_of_full_read", "\"" + letters(line_read_limit - 2) + "\\", {token_end_of_file}, 1,
     string_eof_line_1, {"\"" + letters(line_read_limit - 2) + "\\"}},
};
INSTANTIATE_TEST_SUITE_P(Strings, Scan, testing::ValuesIn(string_cases), case_name);

const scan_case end_cases[] = {
    {"empty_file", "", {token_end_of_file}, 1, "", {""}},
    {"no_final_newline", "int x", {token_int, token_identifier, token_end_of_file}, 1},
    {"final_newline", "int x\n", {token_int, token_identifier, token_end_of_file}, 2},
    {"blank_lines", "\n\n\n", {token_end_of_file}, 4},
    {"blanks_only", "   ", {token_end_of_file}, 1},
    {"nul_byte_in_line", "a\0b\nc\n"s, {token_identifier, token_end_of_file}, 1, "", {"a", ""}},
    {"nul_byte_at_line_start", "a\n\0b\n"s, {token_identifier, token_end_of_file}, 2},
    {"nul_byte_in_comment", "/* a\0*/\n"s, {token_end_of_file}, 1, comment_eof_line_1},
    {"nul_byte_in_string", "\"a\0\"\n"s, {token_end_of_file}, 1, string_eof_line_1},
    // A backslash takes whatever follows it, a NUL byte too, and the string goes on.
    {"nul_byte_escaped_in_string", "\"a\\\0b\"x\n"s, {token_string, token_identifier, token_end_of_file}, 2,
     "",
     {"\"a\\", "x", ""}},
};
INSTANTIATE_TEST_SUITE_P(EndOfInput, Scan, testing::ValuesIn(end_cases), case_name);

// The reader gives what a text-mode stream gives on every platform.
const scan_case text_mode_cases[] = {
    {"crlf_lines", "a\r\nb\r\n", {token_identifier, token_identifier, token_end_of_file}, 3},
    {"crlf_reaches_string_as_lf", "\"a\r\n", {token_end_of_file}, 1, string_eof_line_1, {"\"a\n"}},
    {"crlf_is_one_character_of_a_read", letters(longest_line) + "\r\nb\r\n", {token_identifier, token_identifier,
     token_end_of_file}, 3, "", {letters(longest_line), "b", ""}},
    {"lone_cr_drops_rest_of_read", "a\rb\nc\n", {token_identifier, token_identifier, token_end_of_file}, 3,
     "",
     {"a", "c", ""}},
    {"lone_cr_counts_toward_a_read", letters(longest_line) + "\rx\n", {}, 1, too_long_line_1, {}, 1},
    {"lone_cr_at_end_of_input", "a\r", {token_identifier, token_end_of_file}, 2},
    // Only an LF makes a pair with the CR before it.
    {"lone_cr_then_tab", "int a;\r\tint b;\n", {token_int, token_identifier, token_semicolon,
     token_end_of_file}, 2},
    {"lone_cr_then_nul", "int a;\r\0int b;\n"s, {token_int, token_identifier, token_semicolon,
     token_end_of_file}, 2},
    {"lone_cr_then_blank", "int a;\r int b;\n", {token_int, token_identifier, token_semicolon,
     token_end_of_file}, 2},
    {"ctrl_z_ends_input", "a\x1a" "b\nc\n", {token_identifier, token_end_of_file}, 1, "", {"a", ""}},
    {"ctrl_z_on_its_own_line", "a\n\x1a\nb\n", {token_identifier, token_end_of_file}, 2},
    {"ctrl_z_in_string", "\"ab\x1a" "cd\"\n", {token_end_of_file}, 1, string_eof_line_1, {"\"ab"}},
    {"ctrl_z_in_comment", "/* a\x1a*/\n", {token_end_of_file}, 1, comment_eof_line_1},
    // With more than a read's worth of bytes after it in the block, the Ctrl-Z
    // still ends the input.
    {"ctrl_z_before_a_full_read", "int a;\n\x1a\nint b;\n" + comment_lines(2, 45), {token_int,
     token_identifier, token_semicolon, token_end_of_file}, 2},
    {"ctrl_z_inside_a_full_read", "int a; \x1a int b;\n" + comment_lines(2, 45), {token_int, token_identifier,
     token_semicolon, token_end_of_file}, 1},
};
INSTANTIATE_TEST_SUITE_P(TextMode, Scan, testing::ValuesIn(text_mode_cases), case_name);

// Bytes 128 to 255 have no class.
const scan_case high_byte_cases[] = {
    {"illegal_between_tokens", "\x80\xff", {token_illegal, token_illegal, token_end_of_file}, 1, "",
     {"", "", ""}},
    // 0xA0 differs from a blank in its top bit alone: illegal at the start of
    // a line, after a blank and after a run of blanks.
    {"a0_is_no_blank", "\xa0\n \xa0\n   \xa0 \xa1", {token_illegal, token_illegal, token_illegal,
     token_illegal, token_end_of_file}, 3, "",
     {"", "", "", "", ""}},
    {"ends_integer", "12\xe9" "3", {token_integer, token_illegal, token_integer, token_end_of_file}, 1, "",
     {"12", "", "3", ""}},
    {"ends_identifier", "ab\xe9" "cd", {token_identifier, token_illegal, token_identifier, token_end_of_file},
     1, "",
     {"ab", "", "cd", ""}},
    {"skipped_in_comment", "/*\xe9 \xff*/x", {token_comment, token_identifier, token_end_of_file}, 1},
    {"taken_in_string", "\"\xe9\xff\"", {token_string, token_end_of_file}, 1, "", {"\"\xe9\xff\"", ""}},
};
INSTANTIATE_TEST_SUITE_P(HighBytes, Scan, testing::ValuesIn(high_byte_cases), case_name);

// TAB, VT and FF are blanks in every state; the other control characters refill.
const scan_case blank_cases[] = {
    {"skipped_between_tokens", "\ta\v\fb", {token_identifier, token_identifier, token_end_of_file}, 1, "",
     {"a", "b", ""}},
    {"end_identifier_and_integer", "ab\tcd\v12\f34", {token_identifier, token_identifier, token_integer,
     token_integer, token_end_of_file}, 1, "",
     {"ab", "cd", "12", "34", ""}},
    {"split_a_pair", "<\t=", {token_less, token_assignment, token_end_of_file}, 1},
    {"tab_indented_lines", "\tint x;\n\t\tx = 1;\n", {token_int, token_identifier, token_semicolon,
     token_identifier, token_assignment, token_integer, token_semicolon, token_end_of_file}, 3},
    {"skipped_in_comment", "/*\t\v\f*/x", {token_comment, token_identifier, token_end_of_file}, 1},
    {"comment_closes_after_tab", "/* a\t*/x", {token_comment, token_identifier, token_end_of_file}, 1},
    {"tab_between_star_and_slash", "/* *\t/ */x", {token_comment, token_identifier, token_end_of_file}, 1},
    {"taken_in_string", "\"a\tb\v\f\"", {token_string, token_end_of_file}, 1, "", {"\"a\tb\v\f\"", ""}},
    {"other_controls_drop_rest_of_read", "a\x01" "b\nc\x1f" "d\ne\x7f" "f\ng\x08" "h\n", {token_identifier,
     token_identifier, token_identifier, token_identifier, token_end_of_file}, 5, "",
     {"a", "c", "e", "g", ""}},
    {"control_after_integer", "12\x02" "34\n5", {token_integer, token_integer, token_end_of_file}, 2, "",
     {"12", "5", ""}},
    {"control_after_half_pair", "<\x01=\n=", {token_less, token_assignment, token_end_of_file}, 2},
};
INSTANTIATE_TEST_SUITE_P(Blanks, Scan, testing::ValuesIn(blank_cases), case_name);

// Blanks are skipped eight bytes at a time from wherever the run starts:
// runs of spaces, TABs and both, of every length up to two windows and a
// half, starting at every column a line can hold them, before, inside and
// after tokens, and up to the end of the read.
TEST(ScanBlankRuns, RunsAtEveryColumnAreSkippedWhole) {
    std::vector<std::string> runs;
    for (int n = 1; n <= 20; ++n) runs.push_back(std::string(static_cast<std::size_t>(n), ' '));
    for (int n = 1; n <= 9; ++n) runs.push_back(std::string(static_cast<std::size_t>(n), '\t'));
    runs.push_back(std::string(7, '\t') + " ");
    runs.push_back(" " + std::string(7, '\t'));
    runs.push_back(std::string(7, ' ') + "\t");
    runs.push_back("\t" + std::string(7, ' '));
    runs.push_back(std::string(8, ' ') + "\t" + std::string(8, ' '));
    runs.push_back(" \t \t \t \t");
    runs.push_back("\v \f  \t  ");
    for (const std::string& run : runs) {
        for (int column = 0; column + 3 * static_cast<int>(run.size()) + 7 <= longest_line; ++column) {
            // column letters, the run, "int", the run, "v17;", the run.
            const std::string line = letters(column) + run + "int" + run + "v17;" + run;
            SCOPED_TRACE(testing::PrintToString(line));
            const scan_result r = scan_text(line);
            std::vector<int> codes = {token_int, token_identifier, token_semicolon, token_end_of_file};
            std::vector<std::string> texts = {"int", "v17", ";", ""};
            if (column > 0) {
                codes.insert(codes.begin(), token_identifier);
                texts.insert(texts.begin(), letters(column));
            }
            EXPECT_EQ(r.codes, codes);
            EXPECT_EQ(r.texts, texts);
            EXPECT_EQ(r.out, "");
        }
    }
}

// A run of blanks is compared eight bytes at a time; one other byte in such a
// window ends the run exactly there, at each of its eight places and after
// one to three blanks before the window. A '!' differs from a blank in its
// lowest bit alone, and is a token; the control byte 0x1F drops the rest of
// the read, so the next line is scanned next.
TEST(ScanBlankRuns, OneOtherByteInAWindowOfBlanksEndsTheRunThere) {
    for (const char other : {'!', '\x1f'}) {
        for (int lead = 1; lead <= 3; ++lead) {
            for (int place = 0; place < 8; ++place) {
                std::string window(8, ' ');
                window[static_cast<std::size_t>(place)] = other;
                const std::string source =
                    "x;" + std::string(static_cast<std::size_t>(lead), ' ') + window + "y;\nz;\n";
                SCOPED_TRACE(testing::PrintToString(source));
                const scan_result r = scan_text(source);
                if (other == '!') {
                    EXPECT_EQ(r.codes, (std::vector<int>{token_identifier, token_semicolon, token_not,
                                                         token_identifier, token_semicolon, token_identifier,
                                                         token_semicolon, token_end_of_file}));
                    EXPECT_EQ(r.texts, (std::vector<std::string>{"x", ";", "!", "y", ";", "z", ";", ""}));
                } else {
                    EXPECT_EQ(r.codes, (std::vector<int>{token_identifier, token_semicolon, token_identifier,
                                                         token_semicolon, token_end_of_file}));
                    EXPECT_EQ(r.texts, (std::vector<std::string>{"x", ";", "z", ";", ""}));
                }
                EXPECT_EQ(r.out, "");
                EXPECT_EQ(r.line_number, 3);
            }
        }
    }
}

// The last bytes of a full read, past the last window of eight that fits the
// buffer: a statement of 77 characters whose last operand stands at columns
// 68 to 76 after one to six blanks, the line filled up with blanks after its
// ';', runs clean.
TEST(ScanBlankRuns, BlanksAndALastTokenInTheFinalBytesOfAFullRead) {
    for (int column = longest_line - 9; column <= longest_line - 1; ++column) {
        for (int blanks = 1; blanks <= 6; ++blanks) {
            // "a = " NAME " +" BLANKS "b;" BLANKS: the 'b' at column, 77 characters.
            const int name_length = column - 7 - blanks;
            const std::string line = "a = " + std::string(static_cast<std::size_t>(name_length), 'c') + " +" +
                                     std::string(static_cast<std::size_t>(blanks), ' ') + "b;" +
                                     std::string(static_cast<std::size_t>(longest_line - 1 - column), ' ');
            ASSERT_EQ(line.size(), static_cast<std::size_t>(longest_line));
            ASSERT_EQ(line[static_cast<std::size_t>(column - 1)], 'b');
            SCOPED_TRACE(testing::PrintToString(line));
            const run_result r = run_text("f()\n{\n" + line + "\n}\n");
            EXPECT_EQ(r.out,
                      "Line 2:  beginning of scope (level 1).\n"
                      "Line 4:  end of scope (level 1).\n"
                      "Main:  END OF FILE.\n");
            EXPECT_EQ(r.status, 0);
        }
    }
}

// A read stores at most line_read_limit characters; a line that does not fit is fatal at
// the read that finds it.
const scan_case long_line_cases[] = {
    {"chars_77_newline", letters(longest_line) + "\n", {token_identifier, token_end_of_file}, 2, "",
     {letters(longest_line), ""}},
    {"chars_77_at_end", letters(longest_line), {token_identifier, token_end_of_file}, 1, "",
     {letters(longest_line), ""}},
    {"chars_78_newline", letters(line_read_limit) + "\n", {}, 1, too_long_line_1, {}, 1},
    {"chars_78_at_end", letters(line_read_limit), {token_identifier, token_end_of_file}, 1, "",
     {letters(line_read_limit), ""}},
    {"chars_79_newline", letters(line_read_limit + 1) + "\n", {}, 1, too_long_line_1, {}, 1},
    {"chars_79_at_end", letters(line_read_limit + 1), {}, 1, too_long_line_1, {}, 1},
    {"tab_78th", letters(longest_line) + "\tb\n", {}, 1, too_long_line_1, {}, 1},
    {"tab_78th_at_end", letters(longest_line) + "\t", {token_identifier, token_end_of_file}, 1, "",
     {letters(longest_line), ""}},
    {"chars_78_then_ctrl_z", letters(line_read_limit) + "\x1a" + letters(10) + "\n",
     {token_identifier, token_end_of_file}, 1, "", {letters(line_read_limit), ""}},
    {"nul_byte_counts_toward_a_read", "z\0"s + std::string(longest_line - 1, ' ') + "\n", {}, 1,
     too_long_line_1, {}, 1},
    {"after_a_token", "a\n" + letters(line_read_limit + 2) + "\n", {token_identifier}, 2,
     "Line 2 is longer than 77 characters.\n", {}, 1},
    {"inside_a_comment", "/*\n" + letters(line_read_limit + 2) + "*/\n", {}, 2,
     "Line 2 is longer than 77 characters.\n", {}, 1},
};
INSTANTIATE_TEST_SUITE_P(LongLines, Scan, testing::ValuesIn(long_line_cases), case_name);

// The source is read in blocks of 64 KiB: a read, a line, a token or a CR LF
// pair that the end of a block cuts goes on in the next one, and a last
// block of a single byte is read like any other.
TEST(ReadBlocks, ReadsGoOnAcrossTheBlockBoundary) {
    constexpr std::size_t block = input_block_size;
    const struct {
        const char* name;
        std::string source;
        std::string across;  // bytes of the source around the boundary
        std::size_t before;  // how many of them lie before it
        std::string out;
        int status;
    } cases[] = {
        {"declarations_on_both_sides", "int a;\n" + comment_lines(1016, 65) + "int b;\n", "cc", 1,
         "Line 1:  added a onto symbol table at offset -4.\n"
         "Line 1018:  added b onto symbol table at offset -6.\n"
         "Main:  END OF FILE.\n",
         0},
        {"last_block_one_byte", comment_lines(1008, 65) + comment_line(16) + "x", "*/\nx", 3,
         "Expected an ( on line 1010.\n", 1},
        {"token_cut_by_the_boundary", comment_lines(1008, 65) + comment_line(13) + "int b;\n", "int b;\n", 3,
         "Line 1010:  added b onto symbol table at offset -4.\n"
         "Main:  END OF FILE.\n",
         0},
        // A line of 77 characters and its CR LF: the pair is one character of the read.
        {"crlf_cut_by_the_boundary",
         comment_lines(1006, 65) + comment_line(68) + comment_line(line_read_limit).substr(0, longest_line) +
             "\r\nint b;\r\n" + comment_lines(2, 65),
         "*/\r\n", 3,
         "Line 1009:  added b onto symbol table at offset -4.\n"
         "Main:  END OF FILE.\n",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.source.substr(block - c.before, c.across.size()), c.across);
        const run_result r = run_text(c.source);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, c.status);
    }
}

// Once the end is reached every later call gives the end of file again, reads nothing
// more and prints nothing more.
TEST(ScanEnd, StaysAtTheEnd) {
    const struct {
        const char* name;
        std::string source;
        std::string out;
    } cases[] = {
        {"empty_file", "", ""},
        {"no_final_newline", "x", ""},
        {"final_newline", "x\n", ""},
        {"nul_byte", "a\0b\nc\n"s, ""},
        {"full_final_read", letters(line_read_limit), ""},
        {"unterminated_comment", "/* a\n", "?SYNTAX ERROR on line 2.  EOF in middle of comment.\n"},
        {"unterminated_string", "\"ab\n", string_eof_line_1},
        {"backslash_last_of_input", "\"ab\\", string_eof_line_1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_scanning(c.source);
        int code = 0;
        for (int i = 0; i < 100 && code != token_end_of_file; ++i) code = next_token();
        ASSERT_EQ(code, token_end_of_file);
        const long long lines = line_number;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(next_token(), token_end_of_file);
        EXPECT_EQ(line_number, lines);
        EXPECT_EQ(end_capture(), c.out);
    }
}

// line_number is 64 bits wide: it counts and prints past 2^31 and 2^32.
TEST(ScanLineNumber, PastThirtyTwoBits) {
    start_scanning("/* a\nb");
    line_number = 3000000000;
    EXPECT_EQ(next_token(), token_end_of_file);
    EXPECT_EQ(line_number, 3000000001);
    EXPECT_EQ(end_capture(), "?SYNTAX ERROR on line 3000000001.  EOF in middle of comment.\n");

    start_scanning("a\n" + letters(line_read_limit + 2) + "\n");
    line_number = 4294967295;
    EXPECT_EQ(next_token(), token_identifier);
    EXPECT_THROW(next_token(), fatal_stop);
    EXPECT_EQ(line_number, 4294967296);
    EXPECT_EQ(end_capture(), "Line 4294967296 is longer than 77 characters.\n");
}

}  // namespace
