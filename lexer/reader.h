// The line reader: the source in pieces of at most line_read_limit characters, as a
// text-mode stream gives them on every platform, one piece per read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>

// The reader's limits. The playground shows them (web/entry.cpp exports them).
constexpr int line_read_limit = 78;  // characters one read stores, the newline included
// The bytes of line_buffer the scanner may stand on: a read, the NUL that
// ends it and the one a string's escape can step over.
constexpr int line_scan_room = line_read_limit + 2;
constexpr std::size_t input_block_size = 1 << 16;  // bytes of the source read at once
// Where the processor compares sixteen bytes at once (SSE2), the reader and
// the scanner search their text sixteen bytes at a time; elsewhere, or built
// with MIREL_NO_SIMD, they take the portable path, byte by byte, to the same
// results.
#if defined(__SSE2__) && !defined(MIREL_NO_SIMD)
#define MIREL_SIXTEEN_AT_ONCE 1
#endif

extern std::FILE* source_file;            // the source being read
extern const char* source_name;           // its name as given on the command line
extern std::array<unsigned char, 96> line_buffer;  // the current read, NUL-terminated, a NUL after that, and room for 16-byte loads from any of its first line_scan_room bytes
extern long long line_number;             // line reads made so far, the one that found the end included

constexpr unsigned char ctrl_z = 26;      // ends the input as the end of the file does

// Puts the reader into its start state on source_file and reads the first
// block; false when the stream cannot be read at all. Makes no read of a
// piece: next_source_line makes the first.
bool start_reader();

// Reads the next piece of at most line_read_limit characters into
// line_buffer; a piece that fills a read and is not the end of its line
// stops the run.
void next_source_line();
