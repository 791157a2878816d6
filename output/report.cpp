// The output buffer, the diagnostics and the fatal stop.
#include "output/report.h"

#include <cstdarg>

#include "output/observe.h"

std::FILE* out_stream = stdout;
std::array<char, out_capacity + widest_trace_line> out_buffer;
std::size_t out_used = 0;

namespace {

// The line number put_line_number appended last, in decimal. A cache keyed
// by its number, right in any run: no reset needed.
std::array<char, widest_number> kept_digits;
std::size_t kept_length = 0;
long long kept_number = -1;  // the number kept_digits spells, -1 for none

}  // namespace

char* put_line_number(char* at, long long number) {
    const long long step = number - kept_number;
    if (kept_number >= 0 && step >= 0 && step <= '9' - kept_digits[kept_length - 1]) {
        // The commonest: the same number, or one whose last digit alone grows.
        kept_digits[kept_length - 1] = static_cast<char>(kept_digits[kept_length - 1] + step);
        kept_number = number;
    } else if (step > 0 && step < 10 && kept_number >= 0) {
        // Added to the last digit, each carry to the digit on its left.
        int carry = static_cast<int>(step);
        for (std::size_t i = kept_length; carry != 0 && i > 0;) {
            --i;
            const int digit = kept_digits[i] - '0' + carry;
            kept_digits[i] = static_cast<char>('0' + digit % 10);
            carry = digit / 10;
        }
        if (carry != 0) {  // one digit more: kept_length is at most 19, the digits of a long long
            std::memmove(kept_digits.data() + 1, kept_digits.data(), kept_length);
            kept_digits[0] = static_cast<char>('0' + carry);
            ++kept_length;
        }
        kept_number = number;
    } else if (step != 0) {
        kept_length = static_cast<std::size_t>(
            std::to_chars(kept_digits.data(), kept_digits.data() + kept_digits.size(), number).ptr - kept_digits.data());
        kept_number = number;
    }
    // All the kept bytes, a fixed copy: the line's room holds them, and what
    // lies past the number is written over by the rest of the line.
    std::memcpy(at, kept_digits.data(), kept_digits.size());
    return at + kept_length;
}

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
    observe_trace_line(trace_fatal);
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
    observe_trace_line(trace_diagnostic);
}
