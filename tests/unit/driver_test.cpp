// The whole run in-process: its trace, its status, and that one run leaves
// nothing behind that changes the next.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/run.h"
#include "in_process.h"
#include "output/report.h"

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

namespace {

// A stream that keeps each write it is handed, unbuffered, so the writes
// are the output buffer's flushes.
ssize_t keep_write(void* cookie, const char* buffer, size_t size) {
    static_cast<std::vector<std::string>*>(cookie)->emplace_back(buffer, size);
    return static_cast<ssize_t>(size);
}

std::FILE* stream_keeping(std::vector<std::string>& writes) {
    cookie_io_functions_t io{};
    io.write = keep_write;
    std::FILE* file = fopencookie(&writes, "w", io);
    if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

// A program and its trace: a global name of the given width, then functions
// that each declare one to four names of lengths from 1 to 72. The trace
// lines vary in length and their line numbers grow to five digits.
struct program_and_trace {
    std::string source;
    std::string trace;
};

program_and_trace functions_after_a_global(int width, int functions) {
    program_and_trace p;
    const std::string global(static_cast<std::size_t>(width), 'g');
    p.source = "int " + global + ";\n";
    p.trace = "Line 1:  added " + global + " onto symbol table at offset -4.\n";
    long long line = 1;
    for (int k = 0; k < functions; ++k) {
        p.source += "f()\n{\n";
        line += 2;
        p.trace += "Line " + std::to_string(line) + ":  beginning of scope (level 1).\n";
        for (int j = 0; j <= k % 4; ++j) {
            const std::size_t length = static_cast<std::size_t>((k * 13 + j * 29) % 72 + 1);
            const std::string name(length, static_cast<char>('a' + j));
            p.source += "int " + name + ";\n";
            ++line;
            p.trace += "Line " + std::to_string(line) + ":  added " + name + " onto symbol table at offset " +
                       std::to_string(-4 - 2 * j) + ".\n";
        }
        p.source += "}\n";
        ++line;
        p.trace += "Line " + std::to_string(line) + ":  end of scope (level 1).\n";
    }
    p.trace += "Main:  END OF FILE.\n";
    return p;
}

}  // namespace

TEST(Run, TraceLongerThanTheOutputBufferArrivesWhole) {
    // The width of the first line moves every later one by a byte, so over
    // the widths the buffer's end falls at each place of a line: in the
    // fixed text, in a name and in a number.
    int cut_lines = 0;  // writes that end inside a trace line
    for (int width = 1; width <= 72; ++width) {
        SCOPED_TRACE("global name of width " + std::to_string(width));
        const program_and_trace p = functions_after_a_global(width, width == 1 ? 2500 : 500);
        ASSERT_GT(p.trace.size(), 2u << 16);
        std::vector<std::string> writes;
        std::FILE* stream = stream_keeping(writes);
        ASSERT_NE(stream, nullptr);
        const int status = run_text_to(p.source, stream);
        std::fclose(stream);
        EXPECT_EQ(status, 0);
        std::string out;
        for (const std::string& w : writes) {
            out += w;
            if (out.back() != '\n') ++cut_lines;
        }
        ASSERT_EQ(out.size(), p.trace.size());
        ASSERT_TRUE(out == p.trace) << "the trace differs from byte " << std::distance(
            p.trace.begin(), std::mismatch(p.trace.begin(), p.trace.end(), out.begin(), out.end()).first);
    }
    // The case shows what it is meant to: lines straddle the buffer's end.
    EXPECT_GT(cut_lines, 72);
}

namespace {

// The program's own command line on the bundled example: the trace goes
// to stream, and what went to standard error is returned in err.
int run_road_example(std::FILE* stream, std::string& err) {
    char program[] = "mirel";
    char path[] = MIREL_EXAMPLES_DIR "/road.c";
    char* argv[] = {program, path, nullptr};
    out_used = 0;
    out_stream = stream;
    testing::internal::CaptureStderr();
    const int status = run_mirel(2, argv);
    err = testing::internal::GetCapturedStderr();
    out_stream = stdout;
    return status;
}

std::string file_text(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Run, OutputThatCannotBeWrittenGivesStatusOne) {
    // The example runs clean into a stream that takes its trace...
    std::vector<std::string> writes;
    std::FILE* stream = stream_keeping(writes);
    ASSERT_NE(stream, nullptr);
    std::string err;
    EXPECT_EQ(run_road_example(stream, err), 0);
    std::fclose(stream);
    EXPECT_EQ(err, "");
    std::string out;
    for (const std::string& w : writes) out += w;
    EXPECT_EQ(out, file_text(MIREL_EXAMPLES_DIR "/road.out"));

    // ...and into a full device it ends with status 1 and says so on standard error.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(run_road_example(full, err), 1);
    std::fclose(full);
    EXPECT_EQ(err, "mirel: cannot write the trace to standard output\n");
}
