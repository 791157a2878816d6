// Output of the trace and the diagnostics, and the one way a run ends early.
// Everything goes through one buffer to out_stream, so trace lines and
// messages keep their order and the stream sees few, large writes.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>

extern std::FILE* out_stream;                 // where the trace goes: standard output in the program
extern std::array<char, 1 << 16> out_buffer;  // trace bytes not yet handed to out_stream
extern std::size_t out_used;                  // bytes in use in out_buffer, 0 to its size

// Thrown by fatal once the message is out; caught only by the run itself.
struct fatal_stop {};

// Prints a diagnostic and ends the run with status 1.
[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a diagnostic that does not stop the run.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Hands the buffered bytes to out_stream; false when the stream has failed.
bool flush_output();

// Appends n bytes to the trace.
inline void out_bytes(const char* text, std::size_t n) {
    if (n > out_buffer.size() - out_used) {
        flush_output();
        if (n > out_buffer.size()) {
            std::fwrite(text, 1, n, out_stream);
            return;
        }
    }
    std::memcpy(out_buffer.data() + out_used, text, n);
    out_used += n;
}

template <std::size_t n>
inline void out_literal(const char (&text)[n]) {
    out_bytes(text, n - 1);
}

// Appends a signed decimal number to the trace.
inline void out_number(long long value) {
    constexpr std::size_t widest = 20;  // "-9223372036854775808"
    if (out_buffer.size() - out_used < widest) flush_output();
    char* first = out_buffer.data() + out_used;
    const auto result = std::to_chars(first, first + widest, value);
    out_used += static_cast<std::size_t>(result.ptr - first);
}
