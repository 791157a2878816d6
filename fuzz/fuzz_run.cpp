// Coverage-guided fuzz target over the whole run, in-process. Every input
// must get a defined answer: status 0 with the trace ending in the closing
// line, or status 1 without it; the same input twice gives the same bytes.
// The run is the observed build of the stages, as mirel-explain runs them:
// without views it prints mirel's trace, and with all views, their lines
// removed, it must print that trace again with the same status.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/run.h"
#include "explain/views.h"
#include "output/report.h"

namespace {

struct outcome {
    std::string trace;
    int status;
};

outcome run_once(const std::uint8_t* data, std::size_t size, unsigned views) {
    char* trace = nullptr;
    std::size_t trace_size = 0;
    std::FILE* trace_file = open_memstream(&trace, &trace_size);
    // fmemopen refuses an empty buffer; /dev/null is the empty file.
    std::FILE* source = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb")
                                 : std::fopen("/dev/null", "rb");
    if (trace_file == nullptr || source == nullptr) std::abort();
    out_stream = trace_file;
    shown_views = views;
    const int status = run_source(source, "input.c");
    out_stream = stdout;
    std::fclose(trace_file);
    outcome result{std::string(trace, trace_size), status};
    std::free(trace);
    return result;
}

// The lines that do not begin with two blanks: a trace with its view lines removed.
std::string without_views(const std::string& text) {
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(start, 2, "  ") != 0) kept.append(text, start, end - start);
        start = end;
    }
    return kept;
}

bool ends_with(const std::string& text, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

[[noreturn]] void fail(const char* what, const outcome& result) {
    std::fprintf(stderr, "%s (status %d), trace:\n", what, result.status);
    std::fwrite(result.trace.data(), 1, result.trace.size(), stderr);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const outcome first = run_once(data, size, 0);
    const bool closed = ends_with(first.trace, "Main:  END OF FILE.\n");
    if (first.status != 0 && first.status != 1) fail("status neither 0 nor 1", first);
    if ((first.status == 0) != closed) fail("status 0 without the closing line, or 1 with it", first);
    if (without_views(first.trace) != first.trace) fail("a line of the trace begins with two blanks", first);
    const outcome second = run_once(data, size, 0);
    if (second.status != first.status || second.trace != first.trace)
        fail("a second run of the same input gave another answer", second);
    const outcome viewed = run_once(data, size, all_views);
    if (viewed.status != first.status || without_views(viewed.trace) != first.trace)
        fail("the views, their lines removed, changed the trace or the status", viewed);
    return 0;
}
