// The expression parser. A reduction happens when the top entry's f is
// strictly greater than the incoming token's g; equal values shift. Only
// tokens with g above 0 are ever shifted, and f of the bottom is 0, so the
// handle search always stops at the bottom at the latest.
#include "expr/expression.h"

#include <cstring>

#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"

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

void reset_expression_stack() {
    paren_depth = 0;
    expr_stack[0].token = token_nothing;
    expr_stack[0].operand_mark = 0;
    expr_top = 0;
}

void shift_token() {
    if (expr_top + 1 >= static_cast<int>(expr_stack.size()))
        fatal("Expression too long on line %lld.\n", line_number);
    ++expr_top;
    expr_entry& entry = expr_stack[expr_top];
    entry.token = current_token;
    entry.operand_mark = 0;
    std::memcpy(entry.text.data(), token_text.data(), entry.text.size() - 1);
    entry.text.back() = '\0';
    if (current_token == token_left_paren) ++paren_depth;
    current_token = next_token();
}

// The entry just below the handle at the top of the stack.
int find_handle_start() {
    int i = expr_top - 1;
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

void reduce_handle() {
    const int top_token = expr_stack[expr_top].token;
    // An operand, the most frequent handle, is tested before the switch;
    // a "Negative" is not checked for an operand after it.
    if (top_token == token_identifier || top_token == token_integer || top_token == token_negative) {
        const int h = find_handle_start();
        if (h != expr_top - 1) fatal("Error in expression on line %lld.\n", line_number);
        clear_entry(expr_top);
        expr_stack[h].operand_mark = operand_marked;
        --expr_top;
        return;
    }
    switch (top_token) {
    case token_left_paren:
        fatal("Error in expression on line %lld.\n", line_number);
    case token_right_paren: {  // the pair and all inside it, a call's name too, become one operand
        const int h = find_handle_start();
        clear_entry(expr_top);
        expr_stack[h].operand_mark = operand_marked;
        expr_top = h;
        --paren_depth;
        return;
    }
    case token_comma: {  // the run of Commas on top and the operands around them become one
        int h = expr_top;
        while (expr_stack[h].token == token_comma) --h;
        bool complete = expr_stack[h].operand_mark == operand_marked;
        for (int i = h + 1; i <= expr_top; ++i) {
            if (expr_stack[i].operand_mark != operand_marked) complete = false;
            clear_entry(i);
        }
        if (!complete) fatal("Expression error:  E , E required (%lld).\n", line_number);
        expr_stack[h].operand_mark = operand_marked;
        expr_top = h;
        return;
    }
    default: {  // a binary operator: only tokens with g above 0 are ever stacked
        const int h = find_handle_start();
        if (h != expr_top - 1) fatal("Error in expression on line %lld.\n", line_number);
        if (expr_stack[expr_top].operand_mark != operand_marked ||
            expr_stack[h].operand_mark != operand_marked)
            fatal_missing_operand(top_token);
        clear_entry(expr_top);
        expr_stack[h].operand_mark = operand_marked;
        --expr_top;
        return;
    }
    }
}

// What the fast path below needs to know of a stacked token: the handles it
// reduces itself are an operand and a binary operator.
constexpr unsigned char kind_other = 0;
constexpr unsigned char kind_operand = 1;   // reduced alone: the first branch of reduce_handle
constexpr unsigned char kind_binary = 2;    // reduced with its operands: the default branch
constexpr unsigned char kind_right_paren = 3;  // reduced with its '(' and all between them
constexpr std::array<unsigned char, token_code_count> make_kinds() {
    std::array<unsigned char, token_code_count> kinds{};
    kinds[token_identifier] = kinds[token_integer] = kinds[token_negative] = kind_operand;
    for (const int code : {token_asterisk, token_division, token_plus, token_binary_negative, token_less,
                           token_less_equal, token_greater, token_greater_equal, token_equal, token_not_equal,
                           token_and, token_or, token_assignment})
        kinds[static_cast<std::size_t>(code)] = kind_binary;
    kinds[token_right_paren] = kind_right_paren;
    return kinds;
}
constexpr std::array<unsigned char, token_code_count> handle_kinds = make_kinds();

constexpr bool no_f_equals_the_g_of_an_operand_or_binary_operator() {
    for (int code = 0; code < token_code_count; ++code)
        if (handle_kinds[static_cast<std::size_t>(code)] == kind_operand ||
            handle_kinds[static_cast<std::size_t>(code)] == kind_binary)
            for (const unsigned char f : f_column)
                if (f == g_column[static_cast<std::size_t>(code)]) return false;
    return true;
}
static_assert(no_f_equals_the_g_of_an_operand_or_binary_operator());

// g of the current token, by the loop's rule for a ')' with no '(' open.
int current_g() {
    return current_token == token_right_paren && paren_depth == 0 ? 0 : input_precedence(current_token);
}

// The fast path: the general loop's steps for the commonest shapes (an
// operand, a binary operator between operands, a matched parenthesis, the end
// of the expression), with the top entry, its token and g in locals and
// without the switch and the handle search of reduce_handle. It takes steps
// until one needs more than these and returns there, before that step's
// observation, leaving that step to the general loop (fast_stuck), or after
// the done step (fast_done).
//
// Each step is the general loop's: g of the current token, the top's f, a
// reduction when f > g, done when the stack is empty and g is 0, a shift
// otherwise, with the same observation before it and the same stack after
// it, expr_top included. A reduction here is one of reduce_handle's
// commonest branches, taken only when its outcome is known without it:
// - an operand (Identifier, Integer, Negative) on top: find_handle_start
//   stops at the entry below at once (see below), and the reduction marks
//   that entry and drops the top;
// - a binary operator on top: the same, when both operand marks are set
//   (without them reduce_handle ends the run, in the general loop);
// - a ')' on top: reduce_handle's own branch for it, which never fails.
// A shift here is shift_token's, when the stack has room for it.
//
// Why the handle of an operand or a binary operator is the top entry alone:
// every entry was shifted onto one whose f was not above its g, and no f
// equals the g of an operand or of a binary operator (checked below), so the
// f of the entry below it is less than its g. That entry's token does not
// change while the entry above it stands (a reduction only marks the entry
// below the handle), so find_handle_start stops there at once.
constexpr int fast_stuck = 0;
constexpr int fast_done = 1;

[[gnu::flatten]] int fast_steps() {
    // A token handed back is delivered by shift_token in the general loop;
    // with none, nothing here hands one back, so the shifts scan directly.
    if (token_is_held_back()) return fast_stuck;
    // expr_top and current_token are written through as they change; the
    // locals spare their reads.
    int top_index = expr_top;
    expr_entry* top = &expr_stack[static_cast<std::size_t>(top_index)];
    int top_token = top->token;
    int current = current_token;
    int g = current_g();
    for (;;) {
        if (stack_precedence(top_token) > g) {
            const unsigned char kind = handle_kinds[top_token];
            if (kind == kind_other) return fast_stuck;
            if (kind == kind_right_paren) {
                // reduce_handle's branch for ')', as it is: it cannot fail.
                observe_expression_step(g, step_reduce);
                const int h = find_handle_start();
                clear_entry(top_index);
                expr_stack[static_cast<std::size_t>(h)].operand_mark = operand_marked;
                expr_top = top_index = h;
                top = &expr_stack[static_cast<std::size_t>(h)];
                --paren_depth;
                top_token = top->token;
                g = current_g();  // a ')' current may now close no '(' of this expression
                continue;
            }
            expr_entry* const below = top - 1;
            if (kind == kind_binary &&
                (top->operand_mark != operand_marked || below->operand_mark != operand_marked))
                return fast_stuck;
            observe_expression_step(g, step_reduce);
            top->token = token_nothing;
            top->operand_mark = 0;
            below->operand_mark = operand_marked;
            top = below;
            expr_top = --top_index;
            top_token = top->token;
            continue;
        }
        if (top_token == token_nothing && g == 0) {
            observe_expression_step(g, step_done);
            return fast_done;
        }
        if (top_index + 1 >= static_cast<int>(expr_stack.size())) return fast_stuck;
        observe_expression_step(g, step_shift);
        const int below_token = top_token;
        ++top;
        expr_top = ++top_index;
        top_token = current;
        top->token = top_token;
        top->operand_mark = 0;
        std::memcpy(top->text.data(), token_text.data(), top->text.size());
        top->text.back() = '\0';
        if (top_token == token_left_paren) ++paren_depth;
        current_token = current = scan_next_token();
        g = current == token_right_paren && paren_depth == 0 ? 0 : input_precedence(current);
        // An operand just shifted and reduced at the next step, the commonest
        // pair of steps, with the token below it known.
        if (handle_kinds[top_token] == kind_operand && stack_precedence(top_token) > g) {
            observe_expression_step(g, step_reduce);
            top->token = token_nothing;
            top->operand_mark = 0;
            --top;
            expr_top = --top_index;
            top->operand_mark = operand_marked;
            top_token = below_token;
        }
    }
}

}  // namespace

// expression = the tokens up to the first one with g 0 on an empty stack.
// Entered with the first token current; returns with the first token not
// taken current. A ')' with no '(' of this expression open counts as g 0, so
// a condition ends at its closing ')' and leaves it current.
void parse_expression() {
    reset_expression_stack();
    for (;;) {
        if (fast_steps() == fast_done) return;
        // The fast path stopped at a step it leaves to this loop.
        const int top_token = expr_stack[expr_top].token;
        const int g = current_token == token_right_paren && paren_depth == 0
                          ? 0 : input_precedence(current_token);
        // f of the bottom is 0, so a reduction never meets the stop condition.
        if (stack_precedence(top_token) > g) {
            observe_expression_step(g, step_reduce);
            reduce_handle();
            continue;
        }
        if (top_token == token_nothing && g == 0) {
            observe_expression_step(g, step_done);
            return;
        }
        observe_expression_step(g, step_shift);
        shift_token();
    }
}
