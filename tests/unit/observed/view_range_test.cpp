// The views against the observed stages, in-process: what only a caller that
// sets the view globals itself can reach, as the playground does.
#include <gtest/gtest.h>

#include <string>

#include "explain/views.h"
#include "explain_views.h"
#include "in_process.h"

namespace {

// The view globals as mirel-explain leaves them, put back after each test.
class Views : public testing::Test {
protected:
    void TearDown() override {
        reset_explain_views();
    }
};

const std::string six_lines = "int a;\nint b;\nint c;\nf()\n{\n}\n";

// With a range of source lines, the views of exactly those lines are kept,
// its first and its last included, and every line of mirel's own trace.
TEST_F(Views, ARangeKeepsTheViewsOfItsLinesAndAllOfTheTrace) {
    const struct {
        const char* name;
        long long first;
        long long last;
        std::string out;
    } cases[] = {
        {"lines_3_to_4", 3, 4,
         "Line 1:  added a onto symbol table at offset -4.\n"
         "Line 2:  added b onto symbol table at offset -6.\n"
         "  read 3 \"int c;\\n\"\n"
         "Line 3:  added c onto symbol table at offset -8.\n"
         "  read 4 \"f()\\n\"\n"
         "Line 5:  beginning of scope (level 1).\n"
         "Line 6:  end of scope (level 1).\n"
         "Main:  END OF FILE.\n"},
        {"first_line_alone", 1, 1,
         "  read 1 \"int a;\\n\"\n"
         "Line 1:  added a onto symbol table at offset -4.\n"
         "Line 2:  added b onto symbol table at offset -6.\n"
         "Line 3:  added c onto symbol table at offset -8.\n"
         "Line 5:  beginning of scope (level 1).\n"
         "Line 6:  end of scope (level 1).\n"
         "Main:  END OF FILE.\n"},
        // The read that finds the end counts as line 7.
        {"last_line_and_the_end", 6, 7,
         "Line 1:  added a onto symbol table at offset -4.\n"
         "Line 2:  added b onto symbol table at offset -6.\n"
         "Line 3:  added c onto symbol table at offset -8.\n"
         "Line 5:  beginning of scope (level 1).\n"
         "  read 6 \"}\\n\"\n"
         "Line 6:  end of scope (level 1).\n"
         "  read 7 \"\"\n"
         "Main:  END OF FILE.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown_views = view_reads;
        first_viewed_line = c.first;
        last_viewed_line = c.last;
        const run_result r = run_text(six_lines);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, 0);
    }
}

// The range holds every view alike: the tokens, the steps, the calls and the
// tree of line 3 alone, the depth of the calls counted outside it too.
TEST_F(Views, ARangeHoldsEveryView) {
    shown_views = all_views;
    first_viewed_line = 3;
    last_viewed_line = 3;
    const run_result r = run_text("f()\n{\na = 1;\nb = 2;\n}\n");
    EXPECT_EQ(r.out,
              "Line 2:  beginning of scope (level 1).\n"
              "  read 3 \"a = 1;\\n\"\n"
              "  token 3 1 Identifier \"a\"\n"
              "  call 3 4 parse_block_body \"a\"\n"
              "  call 3 5 parse_statement \"a\"\n"
              "  call 3 6 parse_expression \"a\"\n"
              "  expr 3 $ | \"a\" f 0 g 110 shift\n"
              "  token 3 16 Assignment \"=\"\n"
              "  expr 3 $ a | \"=\" f 120 g 13 reduce\n"
              "  expr 3 $ E | \"=\" f 0 g 13 shift\n"
              "  token 3 11 Integer \"1\"\n"
              "  expr 3 $ E = | \"1\" f 12 g 110 shift\n"
              "  token 3 25 Semicolon \";\"\n"
              "  expr 3 $ E = 1 | \";\" f 100 g 0 reduce\n"
              "  expr 3 $ E = E | \";\" f 12 g 0 reduce\n"
              "  expr 3 $ E | \";\" f 0 g 0 done\n"
              "  tree 3 (a = 1)\n"
              "  return 3 6 parse_expression \";\"\n"
              "  return 3 5 parse_statement \";\"\n"
              "Line 5:  end of scope (level 1).\n"
              "Main:  END OF FILE.\n");
    EXPECT_EQ(r.status, 0);
}

}  // namespace
