// The routines of the recursive-descent parser (parser/, and the expression
// parser of expr/) that announce their entry and their return, by code, with
// the names the views print. The calls view of mirel-explain prints these
// names and the playground takes them from its facts (web/entry.cpp).
#pragma once

#include <array>
#include <string_view>

// ORDER ROUTINE: the codes and routine_names move together.
constexpr int routine_external_declaration = 0;   // one top-level construct; the top-level loop calls it
constexpr int routine_declarator_list = 1;        // the names after "int"
constexpr int routine_parameter_list = 2;         // a function header's names up to ')', then the rest
constexpr int routine_parameter_declarations = 3; // the old-style "int" lines, then the body
constexpr int routine_block_body = 4;             // a block after its '{'
constexpr int routine_statement = 5;
constexpr int routine_if = 6;
constexpr int routine_while = 7;
constexpr int routine_do = 8;
constexpr int routine_expression = 9;             // the expression parser's loop
constexpr int routine_count = 10;

inline constexpr std::array<std::string_view, routine_count> routine_names = {
    "parse_external_declaration", "parse_declarator_list", "parse_parameter_list",
    "parse_parameter_declarations", "parse_block_body", "parse_statement", "parse_if", "parse_while",
    "parse_do", "parse_expression",
};
static_assert(routine_names[routine_expression] == "parse_expression" &&
              routine_names[routine_external_declaration] == "parse_external_declaration");

// The grammar each routine parses, as its header comment gives it: the
// playground names it when the routine is called.
inline constexpr std::array<std::string_view, routine_count> routine_grammars = {
    "external_declaration = name \"(\" parameter_list | comment"
    " | \"int\" [ name ( \"(\" parameter_list | \";\" | \",\" declarator_list ) ]",
    "declarator_list = name { \",\" name } [ \",\" ] \";\"",
    "parameter_list = [ name { \",\" name } ] \")\", then parameter_declarations",
    "parameter_declarations = { \"int\" declarator_list \";\" } \"{\" block_body",
    "block_body = { \"int\" declarator_list \";\" } { statement } \"}\"",
    "statement = \"{\" block_body | \";\" | \"do\" do_statement | \"if\" if_statement"
    " | \"return\" statement | \"while\" while_statement | expression",
    "if_statement = \"if\" \"(\" expression \")\" statement [ \"else\" statement ]",
    "while_statement = \"while\" \"(\" expression \")\" statement",
    "do_statement = \"do\" statement \"while\" \"(\" expression \")\" \";\"",
    "expression = the tokens up to the first one with g 0 on an empty stack",
};

// The routines each routine calls, routine_count where the list ends; the
// top-level loop calls routine_external_declaration alone. Predict mode
// offers them as the choices of a call.
inline constexpr std::array<std::array<int, 6>, routine_count> routine_callees = {{
    {routine_parameter_list, routine_declarator_list, routine_count},
    {routine_count},
    {routine_parameter_declarations, routine_count},
    {routine_declarator_list, routine_block_body, routine_count},
    {routine_declarator_list, routine_statement, routine_count},
    {routine_block_body, routine_do, routine_if, routine_statement, routine_while, routine_expression},
    {routine_expression, routine_statement, routine_count},
    {routine_expression, routine_statement, routine_count},
    {routine_statement, routine_expression, routine_count},
    {routine_count},
}};
