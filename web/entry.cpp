// The playground's way into the core: one call runs the whole of mirel (no
// views) or of mirel-explain (with views) on the bytes the page hands over,
// and leaves the trace in memory for the page to copy out.
//
// The views of a large file would be far more text than the page can hold,
// and it shows only those of a few lines at a time: a run may name a range
// of source lines, and view lines of other lines are dropped as they are
// written, before they take any memory. mirel's own lines are always kept.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver/run.h"
#include "explain/views.h"
#include "expr/expression.h"
#include "lexer/tokens.h"
#include "output/report.h"

namespace {

std::vector<char> trace;  // the last run's output, kept until the next run

long long first_shown = 0;  // view lines of source lines outside
long long last_shown = 0;   // first_shown to last_shown are dropped
bool filtering = false;

// The view line being written, held until its end shows its line number.
std::vector<char> pending;

// "  read 12 ...", "  token 12 ...", "  expr 12 ...": the number after the
// word, or -1 when the line is none of these.
long long view_line_number(const char* line, std::size_t n) {
    std::size_t i = 2;
    while (i < n && line[i] >= 'a' && line[i] <= 'z') ++i;
    if (i >= n || line[i] != ' ') return -1;
    ++i;
    long long value = 0;
    bool any = false;
    while (i < n && line[i] >= '0' && line[i] <= '9') {
        value = value * 10 + (line[i] - '0');
        any = true;
        ++i;
    }
    return any ? value : -1;
}

void keep_line(const char* line, std::size_t n) {
    if (n >= 2 && line[0] == ' ' && line[1] == ' ') {
        const long long number = view_line_number(line, n);
        if (number < first_shown || number > last_shown) return;
    }
    trace.insert(trace.end(), line, line + n);
}

ssize_t write_trace(void*, const char* bytes, std::size_t n) {
    if (!filtering) {
        trace.insert(trace.end(), bytes, bytes + n);
        return static_cast<ssize_t>(n);
    }
    std::size_t start = 0;
    while (start < n) {
        const void* newline = std::memchr(bytes + start, '\n', n - start);
        if (newline == nullptr) {
            pending.insert(pending.end(), bytes + start, bytes + n);
            break;
        }
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(newline) - bytes) + 1;
        if (pending.empty()) {
            keep_line(bytes + start, end - start);
        } else {
            pending.insert(pending.end(), bytes + start, bytes + end);
            keep_line(pending.data(), pending.size());
            pending.clear();
        }
        start = end;
    }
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
    pending.clear();
    filtering = views != 0 && first_line <= last_line;
    first_shown = static_cast<long long>(first_line);
    last_shown = static_cast<long long>(last_line);
    shown_views = views;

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
    if (!pending.empty()) keep_line(pending.data(), pending.size());
    pending.clear();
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
