// The playground's way into the core: one call runs the whole of mirel (no
// views) or of mirel-explain (with views) on the bytes the page hands over,
// and leaves the trace in memory for the page to copy out.
//
// The views of a large file would be far more text than the page can hold,
// and it shows only those of a few lines at a time: a run may name a range
// of source lines, and the views of other lines are never printed. mirel's
// own lines are always kept.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "driver/run.h"
#include "explain/views.h"
#include "expr/expression.h"
#include "lexer/tokens.h"
#include "output/report.h"

namespace {

std::vector<char> trace;  // the last run's output, kept until the next run

ssize_t write_trace(void*, const char* bytes, std::size_t n) {
    trace.insert(trace.end(), bytes, bytes + n);
    return static_cast<ssize_t>(n);
}

ssize_t read_nothing(void*, char*, std::size_t) { return 0; }

}  // namespace

extern "C" {

// Runs the core on size bytes at source with the views in the set views
// (explain/views.h; 0 for mirel's own trace). With first_line <= last_line,
// only the view lines of source lines first_line to last_line are kept.
// Returns the exit status; the output is at mirel_output().
EMSCRIPTEN_KEEPALIVE int mirel_run(const unsigned char* source, std::size_t size, unsigned views,
                                   double first_line, double last_line) {
    trace.clear();
    shown_views = views;
    const bool ranged = first_line <= last_line;
    first_viewed_line = ranged ? static_cast<long long>(first_line) : 0;
    last_viewed_line = ranged ? static_cast<long long>(last_line) : std::numeric_limits<long long>::max();

    std::FILE* sink = fopencookie(nullptr, "w", {nullptr, write_trace, nullptr, nullptr});
    // fmemopen refuses an empty buffer: the empty file is a stream that reads nothing.
    std::FILE* input = size > 0
        ? fmemopen(const_cast<unsigned char*>(source), size, "rb")
        : fopencookie(nullptr, "rb", {read_nothing, nullptr, nullptr, nullptr});
    if (sink == nullptr || input == nullptr) std::abort();
    out_stream = sink;
    const int status = run_source(input, "input.c");
    std::fclose(sink);
    out_stream = stdout;
    return status;
}

EMSCRIPTEN_KEEPALIVE const char* mirel_output() { return trace.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t mirel_output_size() { return trace.size(); }

// The buffer the page copies a source into before a run.
EMSCRIPTEN_KEEPALIVE unsigned char* mirel_source_buffer(std::size_t size) {
    static std::vector<unsigned char> source;
    source.resize(size + 1);
    return source.data();
}

// The precedence functions and the display names, for the page's f and g
// table: f of code when stack_side is nonzero, g otherwise.
EMSCRIPTEN_KEEPALIVE int mirel_precedence(int code, int stack_side) {
    if (code < 0 || code >= token_code_count) return 0;
    return stack_side != 0 ? stack_precedence(code) : input_precedence(code);
}

EMSCRIPTEN_KEEPALIVE const char* mirel_token_name(int code) {
    if (code < 0 || code >= token_code_count) return "";
    return token_display_names[static_cast<std::size_t>(code)].data();
}

}  // extern "C"
