// The views of mirel-explain: lines interleaved with mirel's trace as the
// reads, the tokens, the expression parser's steps and the parser's routine
// calls happen, and each expression's tree after its last step. Every view line
// begins with view_line_mark, which no line of mirel's does. The playground
// reads these lines back (web/model.js): it tells them from mirel's by the
// mark, and takes the word after it, the line number and the fields below.
#pragma once

inline constexpr char view_line_mark[] = "  ";

constexpr unsigned view_reads = 1;   // "  read LINE "PIECE"" after each read of the line reader
constexpr unsigned view_tokens = 2;  // "  token LINE CODE NAME "TEXT"" as the scanner returns a token
constexpr unsigned view_steps = 4;   // "  expr LINE STACK | "TEXT" f F g G ACTION" before each step
// "  call LINE DEPTH ROUTINE "TEXT"" as a routine of the parser is entered and
// "  return LINE DEPTH ROUTINE "TEXT"" as it returns, with the current token's text
constexpr unsigned view_calls = 8;
constexpr unsigned view_tree = 16;   // "  tree LINE TREE" after the last step of each expression
constexpr unsigned all_views = view_reads | view_tokens | view_steps | view_calls | view_tree;

extern unsigned shown_views;  // the views printed in this run: a set of the bits above, 0 for none

// Views are printed only while line_number is within these bounds: all of the
// input in mirel-explain, the lines on show in the playground, whose views of
// a whole large file would be hundreds of megabytes.
extern long long first_viewed_line;  // 0 in mirel-explain
extern long long last_viewed_line;   // the largest line number in mirel-explain

// Called, when set, for each view line of shown_views that the bounds above
// leave out, at its event (line_number is its line): the playground counts
// them to number its steps as the lines of mirel-explain. Null in
// mirel-explain.
extern void (*note_view_left_out)();

// Where a line of the output comes from: view is the view's bit, or 0 for a
// line of mirel's own trace; line is line_number at the event. For a token,
// first_line and from give the line and the 1-based column of its first
// character, to the column after its last on line (first_line is line but
// for a comment or an end of input that spans reads); for a read, from and to
// are 1 and the column after its stored text; for a diagnostic that goes on
// (each is found at a token: an unterminated comment or string, an illegal
// character), first_line and from are where that token began, so an
// unterminated comment is placed where it opened, and line where the input
// ended; 0 for the others, whose first_line is line. code is a
// token's code, for a step the code of the token on top of the stack, whose
// f the step compares, and for a call or a return the current token's code;
// for a read, why it ended (read_newline to
// read_end, output/observe.h); 0 for the others. kind is what a line of
// mirel's trace tells (output/observe.h: trace_symbol_added ...), as the
// stage that printed it said; 0 for a view line.
struct line_origin {
    unsigned view;
    long long line;
    long long first_line;
    int from;
    int to;
    int code;
    int kind;
};

// The NAME of a token line: the display name, or a word in parentheses for
// the end of file and an illegal character, which have none.
const char* token_view_name(int code);

// Called, when set, as each line of the output is completed, in their order:
// the playground's timeline. Null in mirel-explain.
extern void (*note_line_origin)(const line_origin& origin);
