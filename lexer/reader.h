// The line reader: the source in pieces of at most 78 characters, as a
// text-mode stream gives them on every platform, one piece per read.
#pragma once

#include <array>
#include <cstdio>

// Where the processor compares sixteen bytes at once (SSE2), the reader and
// the scanner search their text sixteen bytes at a time; elsewhere, or built
// with MIREL_NO_SIMD, they take the portable path, byte by byte, to the same
// results.
#if defined(__SSE2__) && !defined(MIREL_NO_SIMD)
#define MIREL_SIXTEEN_AT_ONCE 1
#endif

extern std::FILE* source_file;            // the source being read
extern const char* source_name;           // its name as given on the command line
extern std::array<unsigned char, 96> line_buffer;  // the current read, NUL-terminated, a NUL after that, and room for 16-byte loads from any of its first 80 bytes
extern long long line_number;             // line reads made so far, the one that found the end included

// Puts the reader into its start state on source_file and reads the first
// block; false when the stream cannot be read at all. Makes no read of a
// piece: next_source_line makes the first.
bool start_reader();

// Reads the next piece of at most 78 characters into line_buffer.
void next_source_line();
