// Output of the trace and the diagnostics, and the one way a run ends early.
// Everything goes through one buffer to out_stream, so trace lines and
// messages keep their order and the stream sees few, large writes.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>

constexpr std::size_t out_capacity = 1 << 16;  // trace bytes handed to out_stream in one write at most
constexpr std::size_t widest_trace_line = 256;  // room past out_capacity for the trace line being written

extern std::FILE* out_stream;  // where the trace goes: standard output in the program
extern std::array<char, out_capacity + widest_trace_line> out_buffer;  // trace bytes not yet handed to out_stream
extern std::size_t out_used;   // bytes in use in out_buffer, 0 to out_capacity between writes

// Thrown by fatal once the message is out; caught only by the run itself.
struct fatal_stop {};

// Prints a diagnostic and ends the run with status 1.
[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a diagnostic that does not stop the run.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Hands the buffered bytes to out_stream; false when the stream has failed.
bool flush_output();

// Hands out_capacity bytes to out_stream and keeps the rest, the end of a
// trace line that ran past them.
void hand_over_full_buffer();

// Appends n bytes to the trace.
inline void out_bytes(const char* text, std::size_t n) {
    if (n > out_capacity - out_used) {
        flush_output();
        if (n > out_capacity) {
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

// A trace line is written in place: out_line gives where it starts, with
// room for widest_trace_line bytes, the put routines append its pieces with
// no check of their own, and out_line_done takes it into the trace, with the
// one check of the line, after it.
inline char* out_line() { return out_buffer.data() + out_used; }

inline void out_line_done(const char* end) {
    out_used = static_cast<std::size_t>(end - out_buffer.data());
    if (out_used >= out_capacity) hand_over_full_buffer();
}

template <std::size_t n>
inline char* put_literal(char* at, const char (&text)[n]) {
    std::memcpy(at, text, n - 1);
    return at + n - 1;
}

inline char* put_bytes(char* at, const char* text, std::size_t n) {
    std::memcpy(at, text, n);
    return at + n;
}

constexpr std::size_t widest_number = 20;  // "-9223372036854775808"

inline char* put_number(char* at, long long value) { return std::to_chars(at, at + widest_number, value).ptr; }

// Appends a line number, 0 or more, as put_number does, and may write up to
// widest_number bytes past it, in the room of the line. The digits of the
// one appended last are kept, and a number a little above it, what the next
// trace line most often has, is counted up from them.
char* put_line_number(char* at, long long number);
