// The events the stages announce as they happen: a read of the line reader,
// the first character of a token found, a token returned by the scanner, a
// step of the expression parser's loop, a line of the trace completed.
//
// mirel itself is compiled without MIREL_OBSERVED: every observation point is
// an empty inline routine, and the optimiser leaves nothing of it, not even
// the computation of its arguments. The companion mirel-explain compiles the
// same stage sources a second time with MIREL_OBSERVED set and supplies the
// definitions (explain/views.cpp), which print its views. A switch at compile
// time rather than a hook tested at run time: a test per token and per step
// would cost mirel a few per cent of its instructions.
#pragma once

// What the expression parser is about to do at a step of its loop.
constexpr int step_shift = 0;   // push the current token
constexpr int step_reduce = 1;  // reduce the handle at the top of the stack
constexpr int step_done = 2;    // the stack is empty and g is 0: the expression ends

// Why a read ended where it did.
constexpr int read_newline = 0;  // at its newline
constexpr int read_cr_lf = 1;    // at a CR LF pair, stored as its LF
constexpr int read_full = 2;     // 78 characters stored, no newline among them
constexpr int read_ctrl_z = 3;   // at a Ctrl-Z, which ends the input
constexpr int read_end = 4;      // at the end of the file

#ifdef MIREL_OBSERVED
// A read has stored length characters in line_buffer; line_number counts it.
// stop is read_cr_lf or read_ctrl_z when one of them ended it, else
// read_newline, which the piece itself then refines.
void observe_read(int length, int stop);
// The scanner is at the character at in line_buffer, where the next token
// begins unless that character is a blank or ends the read.
void observe_token_start(const unsigned char* at);
// The scanner returns code; token_text holds its text.
void observe_token(int code);
// The loop compares the top entry's f with g and is about to take action.
void observe_expression_step(int g, int action);
// A line of mirel's own trace, its newline included, is in the output.
void observe_trace_line();
#else
inline void observe_read(int, int) {}
inline void observe_token_start(const unsigned char*) {}
inline void observe_token(int) {}
inline void observe_expression_step(int, int) {}
inline void observe_trace_line() {}
#endif
