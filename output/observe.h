// The events the stages announce as they happen: a read of the line reader,
// the first character of a token found, a token returned by the scanner, a
// step of the expression parser's loop, a routine of the parser entered or
// returning, a line of the trace completed and what it tells, the reader's
// stop.
//
// mirel itself is compiled without MIREL_OBSERVED: every observation point is
// an empty inline routine, and the optimiser leaves nothing of it, not even
// the computation of its arguments. The companion mirel-explain compiles the
// same stage sources a second time with MIREL_OBSERVED set and supplies the
// definitions (explain/views.cpp), which print its views. A switch at compile
// time rather than a hook tested at run time: a test per token and per step
// would cost mirel a few per cent of its instructions.
#pragma once

#include "output/routines.h"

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

// What a line of mirel's own trace tells, as the stage that prints it says.
// The playground takes its panes' causes from these (web/entry.cpp exports
// them), never from the wording of a line.
constexpr int trace_symbol_added = 1;   // "Line N:  added NAME onto symbol table at offset K."
constexpr int trace_scope_opened = 2;   // "Line N:  beginning of scope (level L)."
constexpr int trace_scope_closed = 3;   // "Line N:  end of scope (level L)."
constexpr int trace_diagnostic = 4;     // a diagnostic after which the run goes on
constexpr int trace_fatal = 5;          // the diagnostic that stops the run (other than the reader's)
constexpr int trace_end_of_file = 6;    // "Main:  END OF FILE.": the source was read to its end
constexpr int trace_line_too_long = 7;  // the reader stops: a line longer than one read
constexpr int trace_read_failed = 8;    // the reader stops: the source could not be read
constexpr int trace_not_opened = 9;     // the reader stops: the source could not be opened
constexpr int trace_kind_count = 10;    // the kinds above and 0, none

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
// The parser's routine (a routine_ code) has been entered and has looked at
// nothing yet; current_token is the token it was entered with.
void observe_routine_entered(int routine);
// The routine has done all it does and returns with current_token current.
// A fatal stop returns from no routine: nothing is announced for those open.
void observe_routine_returned(int routine);
// A line of mirel's own trace, its newline included, is in the output; kind
// says what it tells (trace_...).
void observe_trace_line(int kind);
// The reader is about to stop the run (kind: trace_line_too_long,
// trace_read_failed, trace_not_opened): the fatal line that follows at once
// is its.
void observe_reader_stop(int kind);
#else
inline void observe_read(int, int) {}
inline void observe_token_start(const unsigned char*) {}
inline void observe_token(int) {}
inline void observe_expression_step(int, int) {}
inline void observe_routine_entered(int) {}
inline void observe_routine_returned(int) {}
inline void observe_trace_line(int) {}
inline void observe_reader_stop(int) {}
#endif
