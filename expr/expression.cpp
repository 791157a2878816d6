// The expression parser. A reduction happens when the top entry's f is
// strictly greater than the incoming token's g; equal values shift. Only
// tokens with g above 0 are ever shifted, and f of the bottom is 0, so the
// handle search always stops at the bottom at the latest.
#include "expr/expression.h"

#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"

// Every global of this file is reset in reset_expression.
std::array<expr_entry, 100> expr_stack;
int expr_top = 0;
int paren_depth = 0;

namespace {

struct precedence_row {
    int code;
    int f;  // on the stack
    int g;  // incoming
};

// Every code not listed has 0 in both columns and ends the expression.
constexpr precedence_row precedence_rows[] = {
    {token_identifier, 120, 110},
    {token_integer, 100, 110},
    {token_negative, 100, 110},        // reduced like an operand
    {token_asterisk, 72, 70},          // '*' '/' bind tightest, left to right
    {token_division, 72, 70},
    {token_plus, 62, 60},              // '+' and binary '-', left to right
    {token_binary_negative, 62, 60},
    {token_less, 52, 50},              // the relations, left to right
    {token_less_equal, 52, 50},
    {token_greater, 52, 50},
    {token_greater_equal, 52, 50},
    {token_equal, 32, 30},             // '==', left to right
    {token_not_equal, 27, 25},         // '!=', one level below '=='
    {token_and, 17, 20},               // '&&', right to left
    {token_or, 17, 15},                // '||', left to right
    {token_assignment, 12, 13},        // '=', right to left
    {token_left_paren, 10, 120},
    {token_right_paren, 100, 10},
    {token_comma, 10, 10},
};

constexpr std::array<unsigned char, token_code_count> make_column(bool stack_side) {
    std::array<unsigned char, token_code_count> column{};
    for (const precedence_row& row : precedence_rows)
        column[static_cast<std::size_t>(row.code)] = static_cast<unsigned char>(stack_side ? row.f : row.g);
    return column;
}
constexpr std::array<unsigned char, token_code_count> f_column = make_column(true);
constexpr std::array<unsigned char, token_code_count> g_column = make_column(false);
static_assert(f_column[token_nothing] == 0 && g_column[token_semicolon] == 0);

}  // namespace

// Every code on the stack and in current_token comes from the scanner, 0 to
// 58; these run several times per token, so they index without a test.
static_assert(token_code_count == 59);
int stack_precedence(int code) { return f_column[static_cast<std::size_t>(code)]; }

int input_precedence(int code) { return g_column[static_cast<std::size_t>(code)]; }

namespace {

// g of the current token, by the loop's rule for a ')' with no '(' open.
int current_g() {
    return current_token == token_right_paren && paren_depth == 0 ? 0 : input_precedence(current_token);
}

// Pushes the current token and fetches the next.
void shift_token(int& top) {
    if (top + 1 >= static_cast<int>(expr_stack.size()))
        fatal("Expression too long on line %lld.\n", line_number);
    expr_top = ++top;
    expr_entry& entry = expr_stack[top];
    entry.token = current_token;
    entry.operand_mark = 0;
    if (current_token == token_left_paren) ++paren_depth;
    current_token = next_token();
}

// The entry just below the handle at the top of the stack.
int find_handle_start(int top) {
    int i = top - 1;
    while (stack_precedence(expr_stack[i].token) >= input_precedence(expr_stack[i + 1].token)) --i;
    return i;
}

void clear_entry(int i) {
    expr_stack[i].token = token_nothing;
    expr_stack[i].operand_mark = 0;
}

// Ends the run for a binary operator that lacks an operand on either side.
[[noreturn]] void fatal_missing_operand(int code) {
    switch (code) {
    case token_asterisk: fatal("Expression error:  E * E required (%lld).\n", line_number);
    case token_division: fatal("Expression error:  E / E required (%lld).\n", line_number);
    case token_plus: fatal("Expression error:  E + E required (%lld).\n", line_number);
    case token_binary_negative: fatal("Expression error:  E - E required (%lld).\n", line_number);
    case token_less: fatal("Expression error:  E < E required (%lld).\n", line_number);
    case token_less_equal: fatal("Expression error:  E <= E required (%lld).\n", line_number);
    case token_greater: fatal("Expression error:  E > E required (%lld).\n", line_number);
    case token_greater_equal: fatal("Expression error:  E >= E required (%lld).\n", line_number);
    case token_equal: fatal("Expression error:  E == E required (%lld).\n", line_number);
    case token_not_equal: fatal("Expression error:  E != E required (%lld).\n", line_number);
    case token_and: fatal("Expression error:  E && E required (%lld).\n", line_number);
    case token_or: fatal("Expression error:  E || E required (%lld).\n", line_number);
    case token_assignment:
    default: fatal("Expression error:  E = E required (%lld).\n", line_number);
    }
}

// The handle of an operand (Identifier, Integer, Negative) or of a binary
// operator on top of the stack is the top entry alone, so reduce_handle
// reduces them without the handle search. Why: every entry was shifted onto
// one whose f was not above its g, and no f equals the g of an operand or of
// a binary operator (checked here), so the f of the entry below is less than
// its g, and the search would stop there at once. That entry's token does
// not change while the entry above it stands: a reduction only marks the
// entry below its handle and clears the entries of the handle.
constexpr std::array operand_codes = {token_identifier, token_integer, token_negative};
constexpr std::array binary_codes = {
    token_asterisk, token_division, token_plus, token_binary_negative, token_less, token_less_equal,
    token_greater, token_greater_equal, token_equal, token_not_equal, token_and, token_or, token_assignment,
};

template <std::size_t count>
constexpr bool no_f_equals_g_of(const std::array<int, count>& codes) {
    for (const int code : codes)
        for (const unsigned char f : f_column)
            if (f == g_column[static_cast<std::size_t>(code)]) return false;
    return true;
}
static_assert(no_f_equals_g_of(operand_codes) && no_f_equals_g_of(binary_codes));

// The handles that are the top entry alone: 1 for an operand, 2 for a
// binary operator, which needs an operand on both sides; 0 for the others.
constexpr std::array<unsigned char, token_code_count> make_lone_handles() {
    std::array<unsigned char, token_code_count> lone{};
    for (const int code : operand_codes) lone[static_cast<std::size_t>(code)] = 1;
    for (const int code : binary_codes) lone[static_cast<std::size_t>(code)] = 2;
    return lone;
}
constexpr std::array<unsigned char, token_code_count> lone_handles = make_lone_handles();

// Reduces the handle at the top of the stack, whose f is above g.
void reduce_handle(int& top) {
    const int top_token = expr_stack[top].token;
    if (const unsigned char lone = lone_handles[static_cast<std::size_t>(top_token)]; lone != 0) {
        // An operand, the commonest handle, or a binary operator, whose
        // operands must stand on both sides; a "Negative" is not checked for
        // an operand after it.
        if (lone == 2 && (expr_stack[top].operand_mark != operand_marked ||
                          expr_stack[top - 1].operand_mark != operand_marked))
            fatal_missing_operand(top_token);
        clear_entry(top);
        expr_top = --top;
        expr_stack[top].operand_mark = operand_marked;
        return;
    }
    switch (top_token) {
    case token_left_paren:
        fatal("Error in expression on line %lld.\n", line_number);
    case token_right_paren: {  // the pair and all inside it, a call's name too, become one operand
        const int h = find_handle_start(top);
        clear_entry(top);
        expr_stack[h].operand_mark = operand_marked;
        expr_top = top = h;
        --paren_depth;
        return;
    }
    default: {  // a comma: the run of Commas on top and the operands around them become one
        static_assert(f_column[token_comma] > 0);
        int h = top;
        while (expr_stack[h].token == token_comma) --h;
        bool complete = expr_stack[h].operand_mark == operand_marked;
        for (int i = h + 1; i <= top; ++i) {
            if (expr_stack[i].operand_mark != operand_marked) complete = false;
            clear_entry(i);
        }
        if (!complete) fatal("Expression error:  E , E required (%lld).\n", line_number);
        expr_stack[h].operand_mark = operand_marked;
        expr_top = top = h;
        return;
    }
    }
}

// Only tokens with f and g above 0 are ever stacked above the bottom: the
// lone handles, '(', ')' and ',' are all of them, so the default case of
// reduce_handle has a comma on top.
constexpr bool stacked_codes_have_cases() {
    for (int code = 0; code < token_code_count; ++code)
        if (f_column[static_cast<std::size_t>(code)] > 0 && g_column[static_cast<std::size_t>(code)] > 0 &&
            lone_handles[static_cast<std::size_t>(code)] == 0 && code != token_left_paren &&
            code != token_right_paren && code != token_comma)
            return false;
    return true;
}
static_assert(stacked_codes_have_cases());

// A token is shifted only with g above 0, and each such token has f above 0:
// whatever stands on top above the bottom is reduced by an incoming g of 0,
// so the loop never shifts a token of g 0 and the expression ends only on
// the empty stack.
constexpr bool shifted_codes_have_f() {
    for (int code = 0; code < token_code_count; ++code)
        if (g_column[static_cast<std::size_t>(code)] > 0 && f_column[static_cast<std::size_t>(code)] == 0)
            return false;
    return true;
}
static_assert(shifted_codes_have_f());

}  // namespace

// The entries above the bottom are written by each shift before anything
// reads them.
void reset_expression() {
    paren_depth = 0;
    expr_stack[0].token = token_nothing;
    expr_stack[0].operand_mark = 0;
    expr_top = 0;
}

// expression = the tokens up to the first one with g 0 on an empty stack.
// Entered with the first token current; returns with the first token not
// taken current. A ')' with no '(' of this expression open counts as g 0, so
// a condition ends at its closing ')' and leaves it current.
[[gnu::flatten]] void parse_expression() {
    observe_routine_entered(routine_expression);
    reset_expression();
    int top = 0;  // expr_top in a local: the routines write each change through
    for (;;) {
        const int g = current_g();
        const int top_token = expr_stack[top].token;
        // f of the bottom is 0, so a reduction never meets the stop condition.
        if (stack_precedence(top_token) > g) {
            observe_expression_step(g, step_reduce);
            reduce_handle(top);
        } else if (top_token == token_nothing && g == 0) {
            observe_expression_step(g, step_done);
            observe_routine_returned(routine_expression);
            return;
        } else {
            observe_expression_step(g, step_shift);
            shift_token(top);
        }
    }
}
