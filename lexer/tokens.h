// Token codes shared by every stage, their display names and the keyword table.
// The scanner returns these codes; the parsers compare current_token with them
// and nothing else. The numbering is fixed and not grouped by class.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// ORDER TOKEN: the codes, token_display_names, token_source_forms and keyword_table move together.
constexpr int token_nothing = 0;                // "Nothing": bottom of the expression stack
constexpr int token_identifier = 1;             // "Identifier": letter { letter | digit | '_' }
constexpr int token_asterisk = 2;               // "Asterick": '*'
constexpr int token_right_brace = 3;            // "Right brace": '}'
constexpr int token_left_brace = 4;             // "Left Brace": '{'
constexpr int token_less = 5;                   // "Less then": '<'
constexpr int token_less_equal = 6;             // "Less then equal to": '<='
constexpr int token_not = 7;                    // "Not": '!'
constexpr int token_not_equal = 8;              // "Not equal to": '!='
constexpr int token_pipe = 9;                   // "Pipe": '|'
constexpr int token_or = 10;                    // "Or": '||'
constexpr int token_integer = 11;               // "Integer": digit { digit }
constexpr int token_white_space = 12;           // "White space": never produced
constexpr int token_plus = 13;                  // "Plus": '+'
constexpr int token_greater = 14;               // "Greater then": '>'
constexpr int token_greater_equal = 15;         // "Greater then equal to": '>='
constexpr int token_assignment = 16;            // "Assignment": '='
constexpr int token_equal = 17;                 // "Equal to": '=='
constexpr int token_negative = 18;              // "Negative": '-' in unary position
constexpr int token_string = 19;                // "String": '"' ... '"'
constexpr int token_comment = 20;               // "Comment": '/' '*' ... '*' '/'
constexpr int token_left_paren = 21;            // "Left parenthesis": '('
constexpr int token_right_paren = 22;           // "Right parenthesis": ')'
constexpr int token_ampersand = 23;             // "Ampersand": '&'
constexpr int token_and = 24;                   // "And": '&&'
constexpr int token_semicolon = 25;             // "Semicolon": ';'
constexpr int token_division = 26;              // "Division": '/'
constexpr int token_comma = 27;                 // "Comma": ','
constexpr int token_first_keyword = 28;         // "Auto": the keyword at position 0
constexpr int token_do = 34;                    // "Do": "do"
constexpr int token_else = 36;                  // "Else": "else"
constexpr int token_if = 42;                    // "If": "if"
constexpr int token_int = 43;                   // "Int": "int"
constexpr int token_return = 46;                // "Return": "return"
constexpr int token_while = 55;                 // "While": "while", the last keyword
constexpr int token_binary_negative = 56;       // "Binary negative": '-' in binary position
constexpr int token_end_of_file = 57;           // end of the input, or an unterminated comment or string
constexpr int token_illegal = 58;               // a character that starts no token
constexpr int token_code_count = 59;

// The keywords in their fixed search order; the keyword at position i has code 28 + i.
inline constexpr std::array<std::string_view, 28> keyword_table = {
    "auto",   "break",    "case",   "char",   "continue", "default", "do",
    "double", "else",     "enum",   "extern", "float",    "for",     "goto",
    "if",     "int",      "long",   "register", "return", "short",   "sizeof",
    "static", "struct",   "switch", "typedef", "union",   "unsigned", "while",
};
static_assert(token_first_keyword + keyword_table.size() == token_binary_negative);
static_assert(keyword_table[token_do - token_first_keyword] == "do");
static_assert(keyword_table[token_else - token_first_keyword] == "else");
static_assert(keyword_table[token_if - token_first_keyword] == "if");
static_assert(keyword_table[token_int - token_first_keyword] == "int");
static_assert(keyword_table[token_return - token_first_keyword] == "return");
static_assert(keyword_table[token_while - token_first_keyword] == "while");

// Display names, indexed by code. Codes 57 and 58 have none.
inline constexpr std::array<std::string_view, token_code_count> token_display_names = {
    "Nothing", "Identifier", "Asterick", "Right brace", "Left Brace", "Less then",
    "Less then equal to", "Not", "Not equal to", "Pipe", "Or", "Integer", "White space",
    "Plus", "Greater then", "Greater then equal to", "Assignment", "Equal to", "Negative",
    "String", "Comment", "Left parenthesis", "Right parenthesis", "Ampersand", "And",
    "Semicolon", "Division", "Comma",
    "Auto", "Break", "Case", "Char", "Continue", "Default", "Do", "Double", "Else", "Enum",
    "Extern", "Float", "For", "Goto", "If", "Int", "Long", "Register", "Return", "Short",
    "Sizeof", "Static", "Struct", "Switch", "Typedef", "Union", "Unsigned", "While",
    "Binary negative", "", "",
};
static_assert(token_display_names[token_binary_negative] == "Binary negative");

// What each token looks like in the source, indexed by code: the characters
// of an operator or a keyword, a word for a class of tokens, "" for the codes
// that stand for no text.
inline constexpr std::array<std::string_view, token_code_count> token_source_forms = {
    "", "name", "*", "}", "{", "<", "<=", "!", "!=", "|", "||", "integer", "",
    "+", ">", ">=", "=", "==", "-", "string", "comment", "(", ")", "&", "&&", ";", "/", ",",
    "auto", "break", "case", "char", "continue", "default", "do", "double", "else", "enum",
    "extern", "float", "for", "goto", "if", "int", "long", "register", "return", "short",
    "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "while",
    "-", "", "",
};
static_assert(token_source_forms[token_less_equal] == "<=" && token_source_forms[token_comma] == ",");
static_assert(token_source_forms[token_binary_negative] == "-" && token_source_forms[token_negative] == "-");

// A keyword's source form is the keyword itself.
constexpr bool keyword_forms_match() {
    for (std::size_t i = 0; i < keyword_table.size(); ++i)
        if (token_source_forms[token_first_keyword + i] != keyword_table[i]) return false;
    return true;
}
static_assert(keyword_forms_match());

// A keyword's display name is the keyword with its first letter in upper case.
constexpr bool keyword_names_match() {
    for (std::size_t i = 0; i < keyword_table.size(); ++i) {
        const std::string_view word = keyword_table[i];
        const std::string_view name = token_display_names[token_first_keyword + i];
        if (name.size() != word.size() || name[0] != word[0] - 'a' + 'A' ||
            name.substr(1) != word.substr(1))
            return false;
    }
    return true;
}
static_assert(keyword_names_match());

// The operators the scanner may lengthen by one character: after first, the
// character second makes the code with, any other leaves the code without.
struct token_pair {
    char first;
    char second;
    int with;
    int without;
};
inline constexpr std::array<token_pair, 6> token_pairs = {{
    {'<', '=', token_less_equal, token_less},
    {'>', '=', token_greater_equal, token_greater},
    {'=', '=', token_equal, token_assignment},
    {'&', '&', token_and, token_ampersand},
    {'!', '=', token_not_equal, token_not},
    {'|', '|', token_or, token_pipe},
}};

// A '-' is binary right after an operand, unary anywhere else; previous is
// the code the scanner returned before it.
constexpr bool minus_is_binary_after(int previous) {
    return previous == token_identifier || previous == token_integer;
}

// The code of a collected identifier text: its keyword's code, or token_identifier.
int lookup_keyword(std::string_view text);
