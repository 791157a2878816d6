// The output buffer, the diagnostics and the fatal stop.
#include "output/report.h"

#include <cstdarg>

#include "output/observe.h"

std::FILE* out_stream = stdout;
std::array<char, out_capacity + widest_trace_line> out_buffer;
std::size_t out_used = 0;

void hand_over_full_buffer() {
    std::fwrite(out_buffer.data(), 1, out_capacity, out_stream);
    out_used -= out_capacity;
    std::memmove(out_buffer.data(), out_buffer.data() + out_capacity, out_used);
}

bool flush_output() {
    if (out_used > 0) std::fwrite(out_buffer.data(), 1, out_used, out_stream);
    out_used = 0;
    return std::ferror(out_stream) == 0;
}

void fatal(const char* format, ...) {
    // Cold path: the message may hold a file name of any length, so it goes
    // to the stream directly, after what the buffer already holds.
    flush_output();
    va_list args;
    va_start(args, format);
    std::vfprintf(out_stream, format, args);
    va_end(args);
    observe_trace_line();
    throw fatal_stop{};
}

void report(const char* format, ...) {
    // These messages hold a line number and a fixed text, never source text.
    char text[160];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n > 0) out_bytes(text, static_cast<std::size_t>(n) < sizeof text ? static_cast<std::size_t>(n) : sizeof text - 1);
    observe_trace_line();
}
