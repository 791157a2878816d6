// The operator-precedence expression parser: a stack of terminal tokens, two
// precedence functions, and reductions that leave a reduced operand as a mark
// on the entry below it.
#pragma once

#include <array>

constexpr int operand_marked = 100;  // operand_mark of an entry with a reduced operand after it

struct expr_entry {
    int token;                  // a token code; 0 in the bottom entry and in cleared entries
    int operand_mark;           // operand_marked, or 0
};

extern std::array<expr_entry, 100> expr_stack;  // entry 0 is the bottom marker
extern int expr_top;                 // the top entry, 0 to 99
extern int paren_depth;              // '(' shifted minus ')' reduced in this expression

// f: the precedence of a token on the stack; code is a token code, 0 to 58.
int stack_precedence(int code);
// g: the precedence of an incoming token; code is a token code, 0 to 58.
int input_precedence(int code);

// Makes the stack hold its bottom entry alone, with no '(' open.
void reset_expression();

// Parses one expression starting at current_token; returns with the first
// token not taken into it current.
void parse_expression();
