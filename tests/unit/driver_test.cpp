// The whole run in-process: its trace, its status, and that one run leaves
// nothing behind that changes the next.
#include <gtest/gtest.h>

#include "in_process.h"

TEST(Run, OverviewRoad) {
    const run_result r = run_text("int x;\nf(a, b)\nint a;\n{\nint y;\ny = a + 1;\n}\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Line 1:  added x onto symbol table at offset -4.\n"
              "Line 2:  added a onto symbol table at offset 4.\n"
              "Line 2:  added b onto symbol table at offset 6.\n"
              "Line 4:  beginning of scope (level 1).\n"
              "Line 5:  added y onto symbol table at offset -4.\n"
              "Line 7:  end of scope (level 1).\n"
              "Main:  END OF FILE.\n");
}

TEST(Run, FatalStopLeavesNothingForTheNextRun) {
    // A run stopped deep inside nested blocks and an expression, then a clean one.
    const run_result stopped = run_text("f()\n{\n{\n{ a = (b + ;\n");
    EXPECT_EQ(stopped.status, 1);
    const run_result clean = run_text("int x;\n");
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "Line 1:  added x onto symbol table at offset -4.\nMain:  END OF FILE.\n");
    EXPECT_EQ(run_text("f()\n{\n{\n{ a = (b + ;\n").out, stopped.out);
}
