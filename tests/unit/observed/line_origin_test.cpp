// The origin noted for each line of the output, as the playground records
// them (note_line_origin): its timeline, marks and following panes stand on
// them, so every line of a run is checked against the event it comes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "explain/views.h"
#include "explain_views.h"
#include "in_process.h"
#include "lexer/tokens.h"
#include "output/observe.h"

namespace {

// A line of the output, without its newline, and the fields of the origin
// noted for it.
struct origin_row {
    std::string text;
    unsigned view;
    long long line;
    long long first_line;
    int from;
    int to;
    int code;

    bool operator==(const origin_row&) const = default;
};

void PrintTo(const origin_row& row, std::ostream* os) {
    *os << testing::PrintToString(row.text) << " view " << row.view << " line " << row.line << " first_line "
        << row.first_line << " from " << row.from << " to " << row.to << " code " << row.code;
}

std::vector<line_origin> noted;

void keep_origin(const line_origin& origin) { noted.push_back(origin); }

// Each line of the run's output beside the origin noted for it, in their
// order; a line without an origin, or an origin without a line, has an empty
// counterpart.
std::vector<origin_row> traced_lines(const run_result& r) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < r.out.size();) {
        const std::size_t end = r.out.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(r.out.substr(start) + "(no newline)");
            break;
        }
        lines.push_back(r.out.substr(start, end - start));
        start = end + 1;
    }
    std::vector<origin_row> rows;
    for (std::size_t i = 0; i < std::max(lines.size(), noted.size()); ++i) {
        origin_row row{i < lines.size() ? lines[i] : "(no line)", 0, 0, 0, 0, 0, 0};
        if (i < noted.size()) {
            const line_origin& o = noted[i];
            row = {row.text, o.view, o.line, o.first_line, o.from, o.to, o.code};
        } else {
            row.text += " (no origin)";
        }
        rows.push_back(row);
    }
    return rows;
}

// The view globals as mirel-explain leaves them, with the origins noted, put
// back after each test.
class LineOrigins : public testing::Test {
protected:
    void SetUp() override {
        noted.clear();
        note_line_origin = keep_origin;
        shown_views = all_views;
    }
    void TearDown() override {
        reset_explain_views();
    }
};

constexpr unsigned trace = 0;  // the view of a line of mirel's own trace

// A read: its line as line and first line, from 1 to the column after its
// stored text, and why it ended as its code. A token: the line it ends on, the line and column of its first
// character, the column after its last, its code. A step: its line as line
// and first line, and the code on top of the stack, whose f it compares. A
// call or a return: its line as line and first line, and the code of the
// current token, whose text it shows. A tree, and a line of the trace: the
// line as line and first line alone.
TEST_F(LineOrigins, EveryLineOfTheOutputHasTheOriginOfItsEvent) {
    const struct {
        const char* name;
        std::string source;
        int status;
        std::vector<origin_row> rows;
    } cases[] = {
        // A comment over two reads, tokens after TABs, a symbol added, an
        // illegal character that the run goes on after, the end of the file.
        {"declarations", "/* one\ntwo */\tint\t\tx;\n#\n", 0,
         {
             {"  read 1 \"/* one\\n\"", view_reads, 1, 1, 1, 8, read_newline},
             {"  read 2 \"two */\\tint\\t\\tx;\\n\"", view_reads, 2, 2, 1, 16, read_newline},
             {"  token 2 20 Comment \"/\"", view_tokens, 2, 1, 1, 7, token_comment},
             {"  call 2 1 parse_external_declaration \"/\"", view_calls, 2, 2, 0, 0, token_comment},
             {"  return 2 1 parse_external_declaration \"/\"", view_calls, 2, 2, 0, 0, token_comment},
             {"  token 2 43 Int \"int\"", view_tokens, 2, 2, 8, 11, token_int},
             {"  call 2 1 parse_external_declaration \"int\"", view_calls, 2, 2, 0, 0, token_int},
             {"  token 2 1 Identifier \"x\"", view_tokens, 2, 2, 13, 14, token_identifier},
             {"Line 2:  added x onto symbol table at offset -4.", trace, 2, 2, 0, 0, 0},
             {"  token 2 25 Semicolon \";\"", view_tokens, 2, 2, 14, 15, token_semicolon},
             {"  return 2 1 parse_external_declaration \";\"", view_calls, 2, 2, 0, 0, token_semicolon},
             {"  read 3 \"#\\n\"", view_reads, 3, 3, 1, 3, read_newline},
             {"  token 3 58 (illegal character) \"#\"", view_tokens, 3, 3, 1, 2, token_illegal},
             // a diagnostic that goes on begins where the token it was found at does
             {"?SYNTAX ERROR on line 3.  Illegal character.", trace, 3, 3, 1, 0, 0},
             {"  read 4 \"\"", view_reads, 4, 4, 1, 1, read_end},
             {"  token 4 57 (end of file) \"\"", view_tokens, 4, 4, 1, 1, token_end_of_file},
             {"Main:  END OF FILE.", trace, 4, 4, 0, 0, 0},
         }},
        // A scope opened and closed around the steps of an expression; each
        // token after one blank starts one column after it.
        {"steps_in_a_scope", "f()\n{\n x = 1;\n}\n", 0,
         {
             {"  read 1 \"f()\\n\"", view_reads, 1, 1, 1, 5, read_newline},
             {"  token 1 1 Identifier \"f\"", view_tokens, 1, 1, 1, 2, token_identifier},
             {"  call 1 1 parse_external_declaration \"f\"", view_calls, 1, 1, 0, 0, token_identifier},
             {"  token 1 21 Left parenthesis \"(\"", view_tokens, 1, 1, 2, 3, token_left_paren},
             {"  token 1 22 Right parenthesis \")\"", view_tokens, 1, 1, 3, 4, token_right_paren},
             {"  call 1 2 parse_parameter_list \")\"", view_calls, 1, 1, 0, 0, token_right_paren},
             {"  read 2 \"{\\n\"", view_reads, 2, 2, 1, 3, read_newline},
             {"  token 2 4 Left Brace \"{\"", view_tokens, 2, 2, 1, 2, token_left_brace},
             {"  call 2 3 parse_parameter_declarations \"{\"", view_calls, 2, 2, 0, 0, token_left_brace},
             {"Line 2:  beginning of scope (level 1).", trace, 2, 2, 0, 0, 0},
             {"  read 3 \" x = 1;\\n\"", view_reads, 3, 3, 1, 9, read_newline},
             {"  token 3 1 Identifier \"x\"", view_tokens, 3, 3, 2, 3, token_identifier},
             {"  call 3 4 parse_block_body \"x\"", view_calls, 3, 3, 0, 0, token_identifier},
             {"  call 3 5 parse_statement \"x\"", view_calls, 3, 3, 0, 0, token_identifier},
             {"  call 3 6 parse_expression \"x\"", view_calls, 3, 3, 0, 0, token_identifier},
             {"  expr 3 $ | \"x\" f 0 g 110 shift", view_steps, 3, 3, 0, 0, token_nothing},
             {"  token 3 16 Assignment \"=\"", view_tokens, 3, 3, 4, 5, token_assignment},
             {"  expr 3 $ x | \"=\" f 120 g 13 reduce", view_steps, 3, 3, 0, 0, token_identifier},
             {"  expr 3 $ E | \"=\" f 0 g 13 shift", view_steps, 3, 3, 0, 0, token_nothing},
             {"  token 3 11 Integer \"1\"", view_tokens, 3, 3, 6, 7, token_integer},
             {"  expr 3 $ E = | \"1\" f 12 g 110 shift", view_steps, 3, 3, 0, 0, token_assignment},
             {"  token 3 25 Semicolon \";\"", view_tokens, 3, 3, 7, 8, token_semicolon},
             {"  expr 3 $ E = 1 | \";\" f 100 g 0 reduce", view_steps, 3, 3, 0, 0, token_integer},
             {"  expr 3 $ E = E | \";\" f 12 g 0 reduce", view_steps, 3, 3, 0, 0, token_assignment},
             {"  expr 3 $ E | \";\" f 0 g 0 done", view_steps, 3, 3, 0, 0, token_nothing},
             {"  tree 3 (x = 1)", view_tree, 3, 3, 0, 0, 0},
             {"  return 3 6 parse_expression \";\"", view_calls, 3, 3, 0, 0, token_semicolon},
             {"  return 3 5 parse_statement \";\"", view_calls, 3, 3, 0, 0, token_semicolon},
             {"  read 4 \"}\\n\"", view_reads, 4, 4, 1, 3, read_newline},
             {"  token 4 3 Right brace \"}\"", view_tokens, 4, 4, 1, 2, token_right_brace},
             {"Line 4:  end of scope (level 1).", trace, 4, 4, 0, 0, 0},
             {"  return 4 4 parse_block_body \"}\"", view_calls, 4, 4, 0, 0, token_right_brace},
             {"  return 4 3 parse_parameter_declarations \"}\"", view_calls, 4, 4, 0, 0, token_right_brace},
             {"  return 4 2 parse_parameter_list \"}\"", view_calls, 4, 4, 0, 0, token_right_brace},
             {"  return 4 1 parse_external_declaration \"}\"", view_calls, 4, 4, 0, 0, token_right_brace},
             {"  read 5 \"\"", view_reads, 5, 5, 1, 1, read_end},
             {"  token 5 57 (end of file) \"\"", view_tokens, 5, 5, 1, 1, token_end_of_file},
             {"Main:  END OF FILE.", trace, 5, 5, 0, 0, 0},
         }},
        // A fatal stop: its message is the last line and has its origin too;
        // the routine it stopped in has no return line.
        {"fatal_stop", "int a;\na a\n", 1,
         {
             {"  read 1 \"int a;\\n\"", view_reads, 1, 1, 1, 8, read_newline},
             {"  token 1 43 Int \"int\"", view_tokens, 1, 1, 1, 4, token_int},
             {"  call 1 1 parse_external_declaration \"int\"", view_calls, 1, 1, 0, 0, token_int},
             {"  token 1 1 Identifier \"a\"", view_tokens, 1, 1, 5, 6, token_identifier},
             {"Line 1:  added a onto symbol table at offset -4.", trace, 1, 1, 0, 0, 0},
             {"  token 1 25 Semicolon \";\"", view_tokens, 1, 1, 6, 7, token_semicolon},
             {"  return 1 1 parse_external_declaration \";\"", view_calls, 1, 1, 0, 0, token_semicolon},
             {"  read 2 \"a a\\n\"", view_reads, 2, 2, 1, 5, read_newline},
             {"  token 2 1 Identifier \"a\"", view_tokens, 2, 2, 1, 2, token_identifier},
             {"  call 2 1 parse_external_declaration \"a\"", view_calls, 2, 2, 0, 0, token_identifier},
             {"  token 2 1 Identifier \"a\"", view_tokens, 2, 2, 3, 4, token_identifier},
             {"Expected an ( on line 2.", trace, 2, 2, 0, 0, 0},
         }},
        // An end of the input inside a comment: its message and the
        // end-of-file token begin where the comment does, and the run goes
        // on after its message.
        {"end_inside_a_comment", "\t/* a\nb\n", 0,
         {
             {"  read 1 \"\\t/* a\\n\"", view_reads, 1, 1, 1, 7, read_newline},
             {"  read 2 \"b\\n\"", view_reads, 2, 2, 1, 3, read_newline},
             {"  read 3 \"\"", view_reads, 3, 3, 1, 1, read_end},
             {"?SYNTAX ERROR on line 3.  EOF in middle of comment.", trace, 3, 1, 2, 0, 0},
             {"  token 3 57 (end of file) \"/\"", view_tokens, 3, 1, 2, 1, token_end_of_file},
             {"Main:  END OF FILE.", trace, 3, 3, 0, 0, 0},
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        noted.clear();
        const run_result r = run_text(c.source);
        EXPECT_EQ(traced_lines(r), c.rows);
        EXPECT_EQ(r.status, c.status);
    }
}

// A read notes why it ended: at a newline, at a CR LF stored as its LF, at
// 78 characters, at a Ctrl-Z, at the end of the file; by either read path
// (a piece inside the block read at once, or one at its end).
TEST_F(LineOrigins, AReadNotesWhyItEnded) {
    const std::string full(78, 'x');
    // lines enough after the first that its read is the fast one
    std::string filler;
    std::vector<int> filler_endings = {read_cr_lf};
    for (int i = 0; i < 20; ++i) { filler += "/* x */\n"; filler_endings.push_back(read_newline); }
    filler_endings.push_back(read_end);
    const struct {
        const char* name;
        std::string source;
        std::vector<int> endings;
    } cases[] = {
        {"newline_then_end", "int a;\n", {read_newline, read_end}},
        {"cr_lf_at_the_end_of_the_input", "int a;\r\nint b;", {read_cr_lf, read_end}},
        {"cr_lf_inside_the_block", "int a;\r\n" + filler, filler_endings},
        // the end of what these two stored is the end of the input: no read after them
        {"ctrl_z", "int a;\x1aint b;\n", {read_ctrl_z}},
        {"full_read_at_the_end", full, {read_full}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        noted.clear();
        const run_result r = run_text(c.source);
        std::vector<int> endings;
        for (const origin_row& row : traced_lines(r))
            if (row.view == view_reads) endings.push_back(row.code);
        EXPECT_EQ(endings, c.endings);
    }
}

}  // namespace
