// Coverage-guided fuzz target over the whole run, in-process. Every input
// must get a defined answer: status 0 with the trace ending in the closing
// line, or status 1 without it; the same input twice gives the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "output/report.h"
#include "driver/run.h"

namespace {

struct outcome {
    std::string trace;
    int status;
};

outcome run_once(const std::uint8_t* data, std::size_t size) {
    char* trace = nullptr;
    std::size_t trace_size = 0;
    std::FILE* trace_file = open_memstream(&trace, &trace_size);
    // fmemopen refuses an empty buffer; /dev/null is the empty file.
    std::FILE* source = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb")
                                 : std::fopen("/dev/null", "rb");
    if (trace_file == nullptr || source == nullptr) std::abort();
    out_stream = trace_file;
    const int status = run_source(source, "input.c");
    out_stream = stdout;
    std::fclose(trace_file);
    outcome result{std::string(trace, trace_size), status};
    std::free(trace);
    return result;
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
    const outcome first = run_once(data, size);
    const bool closed = ends_with(first.trace, "Main:  END OF FILE.\n");
    if (first.status != 0 && first.status != 1) fail("status neither 0 nor 1", first);
    if ((first.status == 0) != closed) fail("status 0 without the closing line, or 1 with it", first);
    const outcome second = run_once(data, size);
    if (second.status != first.status || second.trace != first.trace)
        fail("a second run of the same input gave another answer", second);
    return 0;
}
