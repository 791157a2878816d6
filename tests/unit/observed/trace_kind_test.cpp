// The kind each line of mirel's trace is noted with, against the observed
// stages: what the playground takes a line's cause from (a symbol added, a
// scope opened or closed, a diagnostic, a fatal stop, the end of the file,
// the reader's stops), never from the line's wording.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "driver/run.h"
#include "explain/views.h"
#include "explain_views.h"
#include "in_process.h"
#include "lexer/reader.h"
#include "output/observe.h"
#include "output/report.h"

namespace {

std::vector<line_origin> noted;  // the origins of the run's output lines, in their order

void keep_origin(const line_origin& origin) { noted.push_back(origin); }

const char* kind_name(int kind) {
    switch (kind) {
    case 0: return "none";
    case trace_symbol_added: return "symbol added";
    case trace_scope_opened: return "scope opened";
    case trace_scope_closed: return "scope closed";
    case trace_diagnostic: return "diagnostic";
    case trace_fatal: return "fatal";
    case trace_end_of_file: return "end of file";
    case trace_line_too_long: return "line too long";
    case trace_read_failed: return "read failed";
    case trace_not_opened: return "not opened";
    default: return "?";
    }
}

// Each output line as "KIND | TEXT", by the origin noted for it.
std::string kinded(const std::string& out) {
    std::string shown;
    std::size_t at = 0;
    for (const line_origin& origin : noted) {
        const std::size_t end = out.find('\n', at);
        shown += kind_name(origin.kind);
        shown += " | ";
        shown += out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        shown += '\n';
        at = end == std::string::npos ? out.size() : end + 1;
    }
    if (at < out.size()) shown += "(lines with no origin) " + out.substr(at);
    return shown;
}

class TraceKinds : public testing::Test {
protected:
    void SetUp() override {
        noted.clear();
        note_line_origin = keep_origin;
    }
    void TearDown() override {
        reset_explain_views();
    }
};

std::string letters(int n) { return std::string(static_cast<std::size_t>(n), 'a'); }

// A kind for each kind of trace line, from the stage that prints it; a
// fatal stop on a last line without a newline is the parser's, not the
// reader's.
TEST_F(TraceKinds, EachTraceLineIsNotedWithWhatItTells) {
    const struct {
        const char* name;
        std::string source;
        std::string want;
    } cases[] = {
        {"symbols_and_scopes", "int a;\nf()\n{\nint b;\n}\n",
         "symbol added | Line 1:  added a onto symbol table at offset -4.\n"
         "scope opened | Line 3:  beginning of scope (level 1).\n"
         "symbol added | Line 4:  added b onto symbol table at offset -4.\n"
         "scope closed | Line 5:  end of scope (level 1).\n"
         "end of file | Main:  END OF FILE.\n"},
        {"illegal_character_goes_on", "@\nint a;\n",
         "diagnostic | ?SYNTAX ERROR on line 1.  Illegal character.\n"
         "symbol added | Line 2:  added a onto symbol table at offset -4.\n"
         "end of file | Main:  END OF FILE.\n"},
        {"unterminated_comment", "int a; /* x",
         "symbol added | Line 1:  added a onto symbol table at offset -4.\n"
         "diagnostic | ?SYNTAX ERROR on line 1.  EOF in middle of comment.\n"
         "end of file | Main:  END OF FILE.\n"},
        {"expression_stop", "f()\n{\na = ;\n}\n",
         "scope opened | Line 2:  beginning of scope (level 1).\n"
         "fatal | Expression error:  E = E required (3).\n"},
        {"expression_stop_on_a_last_line_without_newline", "f()\n{\na = ;",
         "scope opened | Line 2:  beginning of scope (level 1).\n"
         "fatal | Expression error:  E = E required (3).\n"},
        {"string_to_the_end_then_a_stop_on_its_line", "f()\n{\nint a;\na = \"abc;\na = 1;\n}\n",
         "scope opened | Line 2:  beginning of scope (level 1).\n"
         "symbol added | Line 3:  added a onto symbol table at offset -4.\n"
         "diagnostic | ?SYNTAX ERROR on line 4.  EOF in middle string.\n"
         "fatal | Expression error:  E = E required (4).\n"},
        {"redeclaration", "int a;\nint a;\n",
         "symbol added | Line 1:  added a onto symbol table at offset -4.\n"
         "fatal | a on line 2 already exists in scope.\n"},
        {"line_too_long", "int a;\n" + letters(line_read_limit) + "\n",
         "symbol added | Line 1:  added a onto symbol table at offset -4.\n"
         "line too long | Line 2 is longer than 77 characters.\n"},
        {"line_too_long_at_the_end", letters(line_read_limit + 1),
         "line too long | Line 1 is longer than 77 characters.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        noted.clear();
        const run_result r = run_text(c.source);
        EXPECT_EQ(kinded(r.out), c.want);
    }
}

// The reader's announcement holds for its own fatal line: the next run's
// stop is the parser's again.
TEST_F(TraceKinds, TheReadersStopDoesNotOutliveItsLine) {
    run_text(letters(line_read_limit + 1));
    noted.clear();
    const run_result r = run_text("f()\n{\na = ;\n}\n");
    EXPECT_EQ(kinded(r.out),
              "scope opened | Line 2:  beginning of scope (level 1).\n"
              "fatal | Expression error:  E = E required (3).\n");
}

// With the views shown, a view line has no kind and mirel's lines keep theirs.
TEST_F(TraceKinds, ViewLinesHaveNoneAndTheTraceKeepsItsKinds) {
    shown_views = view_reads | view_tokens;
    const run_result r = run_text("int a;\n");
    EXPECT_EQ(kinded(r.out),
              "none |   read 1 \"int a;\\n\"\n"
              "none |   token 1 43 Int \"int\"\n"
              "none |   token 1 1 Identifier \"a\"\n"
              "symbol added | Line 1:  added a onto symbol table at offset -4.\n"
              "none |   token 1 25 Semicolon \";\"\n"
              "none |   read 2 \"\"\n"
              "none |   token 2 57 (end of file) \"\"\n"
              "end of file | Main:  END OF FILE.\n");
}

// A diagnostic that goes on is placed where the token it was found at began
// (an unterminated comment where it opened), its line where the input ended.
TEST_F(TraceKinds, ADiagnosticIsPlacedWhereItsTokenBegan) {
    const struct {
        const char* name;
        std::string source;
        long long line, first_line;
        int from;
    } cases[] = {
        {"comment_open_to_the_end", "f()\n{\nb = 1; /* x\ny\n", 5, 3, 8},
        {"string_open_to_the_end", "f()\n{\n  a = \"abc;\n", 3, 3, 7},
        {"illegal_character", "int a;\n  @ int b;\n", 2, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        noted.clear();
        run_text(c.source);
        int diagnostics = 0;
        for (const line_origin& origin : noted) {
            if (origin.kind != trace_diagnostic) continue;
            ++diagnostics;
            EXPECT_EQ(origin.line, c.line);
            EXPECT_EQ(origin.first_line, c.first_line);
            EXPECT_EQ(origin.from, c.from);
        }
        EXPECT_EQ(diagnostics, 1);
    }
}

// A stream that gives a few bytes and then fails.
ssize_t read_then_fail(void* cookie, char* bytes, std::size_t n) {
    int& calls = *static_cast<int*>(cookie);
    if (calls++ > 0 || n < 6) return -1;
    std::memcpy(bytes, "int a;", 6);
    return 6;
}

// The reader's stops at the source itself: one that cannot be opened, one
// that cannot be read at all (a folder), one whose reading fails.
TEST_F(TraceKinds, TheReadersStopsAtTheSource) {
    const auto kinds_of = [](auto run) {
        noted.clear();
        begin_capture();
        const int status = run();
        const std::string out = end_capture();
        EXPECT_EQ(status, 1);
        return kinded(out);
    };
    EXPECT_EQ(kinds_of([] { return run_file("/nonexistent/source.c"); }),
              "not opened | The file /nonexistent/source.c was not opened\n");
    EXPECT_EQ(kinds_of([] { return run_file("/"); }), "not opened | The file / was not opened\n");
    int calls = 0;
    std::FILE* failing = fopencookie(&calls, "rb", {read_then_fail, nullptr, nullptr, nullptr});
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(kinds_of([failing] { return run_source(failing, "failing.c"); }),
              "read failed | The file failing.c could not be read\n");
}

}  // namespace
