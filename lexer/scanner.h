// The line reader and the scanner: source text in, one token code per call out.
#pragma once

#include <array>
#include <cstdio>

extern std::FILE* source_file;            // the source being read
extern const char* source_name;           // its name as given on the command line
extern std::array<unsigned char, 80> line_buffer;  // the current read, NUL-terminated, a NUL after that
extern int line_pos;                      // index in line_buffer of the next character to examine
extern long long line_number;             // line reads made so far, the one that found the end included
extern std::array<char, 80> token_text;   // the text of the token scanned last, NUL-terminated
extern int token_length;                  // characters in token_text, 0 to 79
extern int scanner_state;                 // the state of the machine while a token is scanned
extern int last_token;                    // the code last returned, end of file excepted
extern int current_token;                 // the parsers' one token of lookahead

// Puts the reader and the scanner into their start state on source_file and
// makes its first read; false when the stream cannot be read at all.
bool start_source();

// Reads the next piece of at most 78 characters into line_buffer.
void next_source_line();

// Scans and returns the next token's code, or the token handed back by
// push_back_token. Callers store the result in current_token.
int next_token();

// next_token when no token is held back: scans the next token. For a caller
// that has checked token_is_held_back() since the last push_back_token.
int scan_next_token();
bool token_is_held_back();

// Makes the next call of next_token deliver current_token again, text and all.
// Only one token can be held back, and only right after it was fetched.
void push_back_token();
