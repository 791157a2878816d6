// The line reader: the source in pieces of at most 78 characters, as a
// text-mode stream gives them on every platform, one piece per read.
#pragma once

#include <array>
#include <cstdio>

extern std::FILE* source_file;            // the source being read
extern const char* source_name;           // its name as given on the command line
extern std::array<unsigned char, 96> line_buffer;  // the current read, NUL-terminated, a NUL after that, and room for 16-byte loads from any of its first 80 bytes
extern long long line_number;             // line reads made so far, the one that found the end included

constexpr int line_read_limit = 78;       // characters one read stores, the newline included
constexpr unsigned char ctrl_z = 26;      // ends the input as the end of the file does

// Puts the reader into its start state on source_file and reads the first
// block; false when the stream cannot be read at all. Makes no read of a
// piece: next_source_line makes the first.
bool start_reader();

// Reads the next piece of at most 78 characters into line_buffer.
void next_source_line();
