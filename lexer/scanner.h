// The scanner: the line reader's pieces in, one token code per call out.
#pragma once

#include <array>

#include "lexer/reader.h"

extern int line_pos;                      // index in line_buffer of the next character to examine
extern std::array<char, line_scan_room> token_text;  // the text of the token scanned last, NUL-terminated
extern int token_length;                  // characters in token_text, 0 to line_scan_room - 1
extern int current_token;                 // the parsers' one token of lookahead

// Puts the scanner into its start state, at the start of line_buffer, with
// no token returned yet and none held back.
void reset_scanner();

// Scans and returns the next token's code, or the token handed back by
// push_back_token. Callers store the result in current_token.
int next_token();

// Makes the next call of next_token deliver current_token again, text and all.
// Only one token can be held back, and only right after it was fetched.
void push_back_token();
