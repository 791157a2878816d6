// The line reader. The source comes in blocks of 64 KiB; each read stores
// the next piece of at most 78 characters in line_buffer: up to and with its
// newline, a CR LF pair as its LF, and nothing from a Ctrl-Z on. A piece of
// 78 characters with no newline is only the start of a line too long to read.
#include "lexer/reader.h"

#include <bit>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "output/observe.h"
#include "output/report.h"

// The source and its name are set by the run before it starts; every other
// global of this file is reset in start_reader.
std::FILE* source_file = nullptr;
const char* source_name = "";
std::array<unsigned char, 96> line_buffer;
long long line_number = 0;

namespace {

static_assert(line_scan_room <= static_cast<int>(line_buffer.size()),
              "a read leaves room for its NUL and the one a string escape can step over");

std::array<unsigned char, input_block_size> input_block;  // bytes read from source_file, not yet stored
std::size_t input_pos = 0;                   // next unread byte in input_block
std::size_t input_len = 0;                   // bytes in input_block
bool input_ended = false;                    // end of file or a Ctrl-Z was met: nothing more is read
bool block_plain = false;                    // input_block holds no CR and no Ctrl-Z

// Reads the next block of the source; its size. A read that failed, even one
// that also delivered bytes, ends the run at once in the callers: the text
// after those bytes is lost, and a run without it would pass for a clean one.
std::size_t read_input_block() {
    input_pos = 0;
    input_len = std::fread(input_block.data(), 1, input_block.size(), source_file);
    block_plain = std::memchr(input_block.data(), '\r', input_len) == nullptr &&
                  std::memchr(input_block.data(), ctrl_z, input_len) == nullptr;
    return input_len;
}

// Makes input_block hold an unread byte; false at the end of the input.
bool fill_input() {
    if (input_pos < input_len) return true;
    if (input_ended) return false;
    const std::size_t n = read_input_block();
    if (std::ferror(source_file)) {
        observe_reader_stop(trace_read_failed);
        fatal("The file %s could not be read\n", source_name);
    }
    if (n > 0) return true;
    input_ended = true;
    return false;
}

// Copies the piece at p, of which at least 79 bytes may be read, into
// line_buffer and returns its length: up to its first newline, or the whole
// read of 78 characters. Where the processor compares sixteen bytes at once,
// each sixteen are stored as they are searched, so up to fifteen bytes after
// the piece land in line_buffer too: they lie past the NULs that end the
// read, where the scanner never looks.
std::size_t copy_piece(const unsigned char* p) {
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i newlines = _mm_set1_epi8('\n');
    for (; at < 64; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line_buffer.data() + at), bytes);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newlines)));
        if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask)) + 1;
    }
#endif
    const void* newline = std::memchr(p + at, '\n', static_cast<std::size_t>(line_read_limit) - at);
    const std::size_t n = newline != nullptr
                              ? static_cast<std::size_t>(static_cast<const unsigned char*>(newline) - p) + 1
                              : static_cast<std::size_t>(line_read_limit);
    std::memcpy(line_buffer.data() + at, p + at, n - at);
    return n;
}

// The fast read: a piece that lies whole in input_block and holds no CR and
// no Ctrl-Z, the common case, stored with a search and a copy. Such a piece
// is what store_piece stores byte by byte, as none of its bytes is one that
// loop treats apart but the newline, which ends both. Returns the number of
// characters stored, or -1 when the piece needs store_piece.
int store_plain_piece() {
    if (input_len - input_pos <= static_cast<std::size_t>(line_read_limit)) return -1;
    const unsigned char* piece = input_block.data() + input_pos;
    const std::size_t n = copy_piece(piece);
    // store_piece then stores the piece again from the start.
    if (!block_plain && (std::memchr(piece, '\r', n) != nullptr || std::memchr(piece, ctrl_z, n) != nullptr))
        return -1;
    input_pos += n;
    return static_cast<int>(n);
}

// Stores the next piece a byte at a time, through block refills, CR LF
// pairs and a Ctrl-Z; returns the number of characters stored. stop becomes
// read_cr_lf or read_ctrl_z when one of them ended the piece.
int store_piece(int& stop) {
    int n = 0;
    while (n < line_read_limit && fill_input()) {
        unsigned char c = input_block[input_pos];
        if (c == ctrl_z) {
            stop = read_ctrl_z;
            input_ended = true;
            input_pos = input_len;
            break;
        }
        ++input_pos;
        // A CR LF pair reaches the line as its LF and counts as one character.
        if (c == '\r' && fill_input() && input_block[input_pos] == '\n') {
            ++input_pos;
            c = '\n';
            stop = read_cr_lf;
        }
        line_buffer[n] = c;
        ++n;
        if (c == '\n') break;
    }
    return n;
}

}  // namespace

bool start_reader() {
    line_buffer.fill(0);
    line_number = 0;
    input_pos = 0;
    input_len = 0;
    input_ended = false;
    const std::size_t n = read_input_block();
    if (std::ferror(source_file)) {
        // A source whose first read fails outright, such as a directory, was
        // opened as a name only.
        if (n == 0) return false;
        observe_reader_stop(trace_read_failed);
        fatal("The file %s could not be read\n", source_name);
    }
    input_ended = n == 0;
    return true;
}

void next_source_line() {
    ++line_number;
    int stop = read_newline;  // or what store_piece met: the views say why the read ended
    int n = store_plain_piece();
    if (n < 0) n = store_piece(stop);
    line_buffer[n] = 0;
    line_buffer[n + 1] = 0;
    observe_read(n, stop);
    // A full piece with no newline is only the start of a line too long to read.
    static_assert(line_read_limit - 1 == 77, "the message names the longest line a read holds");
    if (n == line_read_limit && line_buffer[n - 1] != '\n' && fill_input() &&
        input_block[input_pos] != ctrl_z) {
        observe_reader_stop(trace_line_too_long);
        fatal("Line %lld is longer than 77 characters.\n", line_number);
    }
}
