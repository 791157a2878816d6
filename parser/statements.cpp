// Blocks and statements inside function bodies. Conditions and expression
// statements go to the expression parser; nothing here prints a message but
// the two limits: the end of the input inside a block and the nesting depth.
#include "expr/expression.h"
#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"
#include "parser/parser.h"
#include "symbols/symbol_table.h"

namespace {

constexpr int statement_depth_limit = 1000;  // parse_statement activations open at once
int statement_depth = 0;                     // parse_statement activations open now; reset in reset_parser

void parse_statement();

// if_statement = "if" "(" expression ")" statement [ "else" statement ]
// Entered with the token after "if" current. After the then-branch one token
// is fetched to look for "else"; any other token is pushed back, so the next
// fetch after this statement delivers it again. Unexpected tokens are passed
// over: a failed test leaves the token current for the next one.
void parse_if() {
    observe_routine_entered(routine_if);
    if (current_token == token_left_paren) {
        current_token = next_token();
        parse_expression();
    }
    if (current_token == token_right_paren) {
        current_token = next_token();
        parse_statement();
        current_token = next_token();
        if (current_token != token_else) {
            push_back_token();
            observe_routine_returned(routine_if);
            return;
        }
    }
    if (current_token == token_else) {
        current_token = next_token();
        parse_statement();
    }
    observe_routine_returned(routine_if);
}

// while_statement = "while" "(" expression ")" statement
// Entered with the token after "while" current; returns with the body's last
// token current, or with the token at which a test failed.
void parse_while() {
    observe_routine_entered(routine_while);
    if (current_token == token_left_paren) {
        current_token = next_token();
        parse_expression();
    }
    if (current_token == token_right_paren) {
        current_token = next_token();
        parse_statement();
    }
    observe_routine_returned(routine_while);
}

// do_statement = "do" statement "while" "(" expression ")" ";"
// Entered with the token after "do" current. The condition ends at its ')',
// which the fetch after the expression passes over, so this returns with the
// ';' current; after a failed test, with the token that failed it.
void parse_do() {
    observe_routine_entered(routine_do);
    parse_statement();
    current_token = next_token();
    if (current_token == token_while) current_token = next_token();
    if (current_token == token_left_paren) {
        current_token = next_token();
        parse_expression();
        current_token = next_token();
    }
    if (current_token == token_right_paren) current_token = next_token();
    observe_routine_returned(routine_do);
}

// statement = "{" block_body | ";" | "do" do_statement | "if" if_statement
//           | "return" statement | "while" while_statement | expression
// Entered with the statement's first token current; returns with the token
// at which it stopped current, which the caller's next fetch consumes.
void parse_statement() {
    observe_routine_entered(routine_statement);
    if (statement_depth == statement_depth_limit)
        fatal("Statement nesting too deep on line %lld.\n", line_number);
    ++statement_depth;
    switch (current_token) {
    case token_left_brace:
        open_scope();
        current_token = next_token();
        parse_block_body();
        break;
    case token_semicolon:  // the empty statement
        break;
    case token_do:
        current_token = next_token();
        parse_do();
        break;
    case token_if:
        current_token = next_token();
        parse_if();
        break;
    case token_return:  // what follows is parsed as a statement of its own
        current_token = next_token();
        parse_statement();
        break;
    case token_while:
        current_token = next_token();
        parse_while();
        break;
    default:
        parse_expression();
        break;
    }
    --statement_depth;
    observe_routine_returned(routine_statement);
}

}  // namespace

void reset_parser() { statement_depth = 0; }

// block_body = { "int" declarator_list ";" } { statement } "}"
// Entered with the first token after '{' current, the scope open; returns
// with the '}' current and the scope closed. Declarations are recognised
// only at the head of the block.
void parse_block_body() {
    observe_routine_entered(routine_block_body);
    while (current_token == token_int) {
        current_token = next_token();
        parse_declarator_list();
        current_token = next_token();
    }
    while (current_token != token_right_brace) {
        if (current_token == token_end_of_file) fatal("Expected a } on line %lld.\n", line_number);
        parse_statement();
        current_token = next_token();
    }
    close_scope();
    observe_routine_returned(routine_block_body);
}
