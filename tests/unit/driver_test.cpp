// The whole run in-process: its trace, its status, and that one run leaves
// nothing behind that changes the next.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "driver/run.h"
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

namespace {

// A stream that gives its text, in reads of the size asked for, and then
// fails every read.
struct failing_source {
    std::string text;
    std::size_t given;
};

ssize_t read_then_fail(void* cookie, char* buffer, size_t size) {
    auto* source = static_cast<failing_source*>(cookie);
    if (source->given == source->text.size()) return -1;
    const size_t n = std::min(size, source->text.size() - source->given);
    std::memcpy(buffer, source->text.data() + source->given, n);
    source->given += n;
    return static_cast<ssize_t>(n);
}

run_result run_failing(failing_source& source) {
    cookie_io_functions_t io{};
    io.read = read_then_fail;
    std::FILE* file = fopencookie(&source, "r", io);
    begin_capture();
    const int status = run_source(file, "broken.c");
    return {end_capture(), status};
}

}  // namespace

TEST(Run, ReadErrorAfterOpeningEndsTheRun) {
    // The source is read in blocks of 64 KiB: the first block reads whole and
    // is traced; the read of the second delivers its bytes but fails, and the
    // run ends there rather than on what those bytes hold.
    std::string text = "int x;\n";
    while (text.size() < 70000) text += "/* a comment that fills the first block */\n";
    text += "int y;\n";
    failing_source source{text, 0};
    const run_result r = run_failing(source);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "Line 1:  added x onto symbol table at offset -4.\n"
              "The file broken.c could not be read\n");
}

TEST(Run, SourceThatFailsItsFirstReadWasNotOpened) {
    failing_source source{"", 0};
    const run_result r = run_failing(source);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "The file broken.c was not opened\n");
}

TEST(Run, FirstReadThatDeliversBytesAndFailsCouldNotBeRead) {
    failing_source source{"int x;\n", 0};
    const run_result r = run_failing(source);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "The file broken.c could not be read\n");
}
