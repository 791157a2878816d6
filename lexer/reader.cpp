// The line reader. The source comes in blocks of 64 KiB; each read stores
// the next piece of at most 78 characters in line_buffer: up to and with its
// newline, a CR LF pair as its LF, and nothing from a Ctrl-Z on. A piece of
// 78 characters with no newline is only the start of a line too long to read.
#include "lexer/reader.h"

#include <bit>
#include <cstddef>
#include <cstring>
#if MIREL_SIXTEEN_AT_ONCE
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
constexpr std::size_t copy_reach = 80;       // bytes the fast read looks at from the start of a piece

std::array<unsigned char, input_block_size> input_block;  // bytes read from source_file, not yet stored
std::size_t input_pos = 0;                   // next unread byte in input_block
std::size_t input_len = 0;                   // bytes in input_block
std::size_t fast_read_end = 0;               // input_pos below which copy_reach bytes lie in input_block
bool input_ended = false;                    // end of file or a Ctrl-Z was met: nothing more is read
bool block_plain = false;                    // input_block holds no CR and no Ctrl-Z
bool block_has_ctrl_z = false;               // input_block holds a Ctrl-Z

// Reads the next block of the source; its size. A read that failed, even one
// that also delivered bytes, ends the run at once in the callers: the text
// after those bytes is lost, and a run without it would pass for a clean one.
std::size_t read_input_block() {
    input_pos = 0;
    input_len = std::fread(input_block.data(), 1, input_block.size(), source_file);
    fast_read_end = input_len >= copy_reach ? input_len - copy_reach + 1 : 0;
    block_has_ctrl_z = std::memchr(input_block.data(), ctrl_z, input_len) != nullptr;
    block_plain = !block_has_ctrl_z && std::memchr(input_block.data(), '\r', input_len) == nullptr;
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

// Copies the piece at p, of which at least copy_reach bytes may be read,
// into line_buffer and returns its length: up to its first newline, or the
// whole read of 78 characters. Where the processor compares sixteen bytes at
// once, five chunks of sixteen cover the read, each stored as it is
// searched, so up to seventeen bytes after the piece land in line_buffer too:
// they lie past the NULs that end the read, where the scanner never looks.
constexpr std::size_t read_limit = line_read_limit;
static_assert(copy_reach >= read_limit && copy_reach - 16 < read_limit && copy_reach <= line_buffer.size(),
              "the read ends in the fifth chunk");
std::size_t copy_piece(const unsigned char* p) {
#if MIREL_SIXTEEN_AT_ONCE
    const __m128i newlines = _mm_set1_epi8('\n');
    const auto newlines_in_chunk = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line_buffer.data() + at), bytes);
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newlines)));
    };
    for (std::size_t at = 0; at < copy_reach - 16; at += 16)
        if (const unsigned mask = newlines_in_chunk(at); mask != 0)
            return at + static_cast<std::size_t>(std::countr_zero(mask)) + 1;
    // In the fifth, a newline after the 78th byte is no part of the read.
    constexpr std::size_t last = copy_reach - 16;
    const unsigned mask = newlines_in_chunk(last) & ((1u << (read_limit - last)) - 1);
    return mask != 0 ? last + static_cast<std::size_t>(std::countr_zero(mask)) + 1 : read_limit;
#else
    const void* newline = std::memchr(p, '\n', read_limit);
    const std::size_t n = newline != nullptr
                              ? static_cast<std::size_t>(static_cast<const unsigned char*>(newline) - p) + 1
                              : read_limit;
    std::memcpy(line_buffer.data(), p, n);
    return n;
#endif
}

// The length of the piece of n bytes at p, copied to line_buffer, in a block
// that is not plain: a piece holds one CR LF pair at most, at its end, as
// its first LF ends it, and the pair is stored as the LF. -1 when the piece
// needs store_piece: a Ctrl-Z in it, or a read of 78 characters that ends
// in a CR, whose LF right after it would make the pair its 78th character.
// stop becomes read_cr_lf when a pair ends the piece.
int stored_unplain_piece(const unsigned char* p, std::size_t n, int& stop) {
    if (block_has_ctrl_z && std::memchr(p, ctrl_z, n) != nullptr) return -1;
    if (p[n - 1] == '\r') return -1;
    if (n >= 2 && p[n - 1] == '\n' && p[n - 2] == '\r') {
        line_buffer[n - 2] = '\n';
        stop = read_cr_lf;
        return static_cast<int>(n - 1);
    }
    return static_cast<int>(n);
}

// The fast read: a piece that lies whole in input_block and holds no Ctrl-Z,
// the common case, stored with a search and a copy. Such a piece is what
// store_piece stores byte by byte: that loop treats apart only the newline,
// which ends both, and a CR right before an LF, which both store as the LF
// alone; a CR anywhere else is stored as it is. Returns the number of
// characters stored, or -1 when the piece needs store_piece, which then
// stores it again from the start. stop: as stored_unplain_piece sets it.
int store_plain_piece(int& stop) {
    if (input_pos >= fast_read_end) return -1;
    const unsigned char* piece = input_block.data() + input_pos;
    const std::size_t n = copy_piece(piece);
    std::size_t stored = n;
    if (!block_plain) {
        const int unplain = stored_unplain_piece(piece, n, stop);
        if (unplain < 0) return -1;
        stored = static_cast<std::size_t>(unplain);
    }
    input_pos += n;
    return static_cast<int>(stored);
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
    fast_read_end = 0;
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
    int n = store_plain_piece(stop);
    if (n < 0) n = store_piece(stop);
    // The NUL that ends the read and the one a string escape can step over.
    constexpr unsigned char two_nuls[2] = {0, 0};
    std::memcpy(line_buffer.data() + n, two_nuls, sizeof two_nuls);
    observe_read(n, stop);
    // A full piece with no newline is only the start of a line too long to read.
    static_assert(line_read_limit - 1 == 77, "the message names the longest line a read holds");
    if (n == line_read_limit && line_buffer[n - 1] != '\n' && fill_input() &&
        input_block[input_pos] != ctrl_z) {
        observe_reader_stop(trace_line_too_long);
        fatal("Line %lld is longer than 77 characters.\n", line_number);
    }
}
