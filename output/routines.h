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
