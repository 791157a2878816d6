// The views of mirel-explain: lines interleaved with mirel's trace as the
// reads, the tokens and the expression parser's steps happen. Every view line
// begins with two blanks, which no line of mirel's does.
#pragma once

constexpr unsigned view_reads = 1;   // "  read LINE "PIECE"" after each read of the line reader
constexpr unsigned view_tokens = 2;  // "  token LINE CODE NAME "TEXT"" as the scanner returns a token
constexpr unsigned view_steps = 4;   // "  expr LINE STACK | "TEXT" f F g G ACTION" before each step
constexpr unsigned all_views = view_reads | view_tokens | view_steps;

extern unsigned shown_views;  // the views printed in this run: a set of the bits above, 0 for none

// Views are printed only while line_number is within these bounds: all of the
// input in mirel-explain, the lines on show in the playground, whose views of
// a whole large file would be hundreds of megabytes.
extern long long first_viewed_line;  // 0 in mirel-explain
extern long long last_viewed_line;   // the largest line number in mirel-explain
