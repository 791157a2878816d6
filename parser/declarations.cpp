// Top-level constructs, lists of declared names, function headers and the
// old-style parameter declarations in front of a function body.
#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"
#include "parser/parser.h"
#include "symbols/symbol_table.h"

namespace {

void parse_parameter_list();
void parse_parameter_declarations();

// Names separated by ',' up to end_token, each entered with the given kind;
// a name is current on entry. A ',' directly before end_token is accepted.
// Returns with end_token current, and true when a name was expected there.
bool parse_name_run(int end_token, int kind) {
    add_symbol(kind);
    current_token = next_token();
    bool expect_name = false;
    while (current_token != end_token) {
        if (expect_name) {
            if (current_token != token_identifier) fatal("Expected an identifier on line %lld.\n", line_number);
            add_symbol(kind);
            expect_name = false;
        } else {
            if (current_token != token_comma) fatal("Expected a , on line %lld.\n", line_number);
            expect_name = true;
        }
        current_token = next_token();
    }
    return expect_name;
}

// parameter_list = [ name { "," name } ] ")"
// Entered with the token after '(' current; goes on into the declarations
// and the body, and returns with the body's '}' current.
void parse_parameter_list() {
    observe_routine_entered(routine_parameter_list);
    reset_frame_offsets();
    if (current_token != token_identifier && current_token != token_right_paren)
        fatal("Expected an identifier or ( on line %lld.\n", line_number);
    if (current_token == token_identifier && parse_name_run(token_right_paren, symbol_parameter))
        fatal("Expected an identifier on line %lld.\n", line_number);
    current_token = next_token();
    parse_parameter_declarations();
    observe_routine_returned(routine_parameter_list);
}

// parameter_declarations = { "int" declarator_list ";" } "{" block_body
// Entered with the token after the header's ')' current; returns with the
// body's '}' current. The names are entered in the header's scope, so a
// parameter's name adds nothing and any other name becomes a variable there.
void parse_parameter_declarations() {
    observe_routine_entered(routine_parameter_declarations);
    while (current_token == token_int) {
        current_token = next_token();
        parse_declarator_list();
        current_token = next_token();
    }
    if (current_token != token_left_brace) fatal("Expected a { on line %lld.\n", line_number);
    open_scope();
    current_token = next_token();
    parse_block_body();
    observe_routine_returned(routine_parameter_declarations);
}

}  // namespace

// declarator_list = name { "," name } [ "," ] ";"
// Entered with the first name current; returns with the ';' current.
void parse_declarator_list() {
    observe_routine_entered(routine_declarator_list);
    if (current_token != token_identifier) fatal("Expected an identifier on line %lld.\n", line_number);
    parse_name_run(token_semicolon, symbol_variable);
    observe_routine_returned(routine_declarator_list);
}

// external_declaration = name "(" parameter_list
//                      | comment
//                      | "int" [ name ( "(" parameter_list | ";" | "," declarator_list ) ]
// Entered with the construct's first token current; returns with its last
// token current, or, after an "int" with no name, with the token after it.
void parse_external_declaration() {
    observe_routine_entered(routine_external_declaration);
    switch (current_token) {
    case token_identifier:  // a function without a type; its name is not entered
        current_token = next_token();
        if (current_token != token_left_paren) fatal("Expected an ( on line %lld.\n", line_number);
        current_token = next_token();
        parse_parameter_list();
        break;
    case token_comment:
        break;
    case token_int:
        current_token = next_token();
        if (current_token != token_identifier) break;
        add_symbol(symbol_variable);
        current_token = next_token();
        switch (current_token) {
        case token_left_paren:  // the name stays entered as a variable
            current_token = next_token();
            parse_parameter_list();
            break;
        case token_semicolon:
            break;
        case token_comma:
            current_token = next_token();
            parse_declarator_list();
            break;
        default:
            fatal("Expected a \"( , ;\" on line %lld.\n", line_number);
        }
        break;
    default:
        fatal("Expected an int or identifier on line %lld.\n", line_number);
    }
    observe_routine_returned(routine_external_declaration);
}
