// Runs one after another in one process, as the playground makes them: a run
// that stopped in the middle of a stage leaves nothing of that stage's state
// to the next run.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "explain/views.h"
#include "fresh_process.h"
#include "explain_views.h"
#include "in_process.h"

namespace {

// The view globals as mirel-explain leaves them, put back after each test.
class SecondRun : public testing::Test {
protected:
    void TearDown() override {
        reset_explain_views();
    }
};

// The last line of out, its newline included.
std::string last_line(const std::string& out) {
    const std::size_t start = out.rfind('\n', out.size() >= 2 ? out.size() - 2 : 0);
    return start == std::string::npos ? out : out.substr(start + 1);
}

// 1000 "do", 25 to a line, in a function body, then "x;": the statement
// after the last "do" is one too many.
std::string thousand_dos() {
    std::string source = "f()\n{\n";
    for (int line = 0; line < 40; ++line) {
        for (int i = 0; i < 25; ++i) source += i == 0 ? "do" : " do";
        source += '\n';
    }
    return source + "x;\n}\n";
}

// After a run that stopped inside a stage, a run whose views show that
// stage's state prints, with all the views, what it prints as the first
// run of a fresh mirel-explain, and exits with the same status.
TEST_F(SecondRun, AfterAStopInAStageARunShowsWhatAFreshProcessShows) {
    const struct {
        const char* name;
        std::string stopped;  // the first run's source
        std::string stop;     // the last line of its output: where it stopped
        std::string next;     // the second run's source
    } cases[] = {
        // The expression stack, five entries high at the stop.
        {"expression_stack", "main()\n{\na = (b + (c * ;\n", "Expression error:  E * E required (3).\n",
         "main()\n{\nx = 1;\n}\n"},
        // The scanner's last token, an Identifier: a '-' first in the next run is Negative.
        {"last_token", "x y\n", "Expected an ( on line 1.\n", "-1;\n"},
        // The end of the file held back after an "if" and delivered again.
        {"held_back_token", "f()\n{\nif (a) b;\n", "Expected a } on line 4.\n", "f()\n{\nif (a) b;\nc;\n}\n"},
        // The reader in the middle of its block, a full read with a '"' at
        // index 3 in its buffer; the next run's one read is a '"' and a
        // backslash, which takes the NUL after it.
        {"reader_block", "/*x\"" + std::string(80, 'q') + "\n", "Line 1 is longer than 77 characters.\n",
         "\"\\"},
        // The symbol table two scopes deep, three names in it.
        {"symbol_table", "int a;\nf()\n{\nint b;\n{\nint c;\nint c;\n", "c on line 7 already exists in scope.\n",
         "int a;\nf()\n{\nint b;\n}\n"},
        // The statement parser at its greatest depth.
        {"statement_depth", thousand_dos(), "Statement nesting too deep on line 43.\n", "f()\n{\nx = 1;\n}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result fresh = run_in_fresh_process(MIREL_EXPLAIN_PROGRAM, c.next);
        shown_views = all_views;
        const run_result stopped = run_text(c.stopped);
        EXPECT_EQ(last_line(stopped.out), c.stop);
        EXPECT_EQ(stopped.status, 1);
        const run_result next = run_text(c.next);
        EXPECT_EQ(next.out, fresh.out);
        EXPECT_EQ(next.status, fresh.status);
    }
}

}  // namespace
