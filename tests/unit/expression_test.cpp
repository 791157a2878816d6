// The expression parser on token streams scanned from short sources: which
// token it leaves current, which operators are still stacked when it stops,
// and its fatal messages.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "expr/expression.h"
#include "output/report.h"
#include "in_process.h"
#include "lexer/scanner.h"
#include "lexer/tokens.h"

namespace {

constexpr int unchecked = -1;

struct parse_outcome {
    int status;         // 1 when a fatal message stopped the run
    int token;          // current_token afterwards
    std::string text;   // token_text afterwards
    std::string out;    // everything printed
    int top;            // expr_top afterwards
    int depth;          // paren_depth afterwards
    std::vector<int> stacked;  // the tokens of entries 1 to expr_top
};

// Scans the first token of the source and parses one expression from it.
parse_outcome parse_source(std::string_view source) {
    parse_outcome r{0, 0, {}, {}, 0, 0, {}};
    try {
        start_scanning(source);
        current_token = next_token();
        parse_expression();
    } catch (const fatal_stop&) {
        r.status = 1;
    }
    r.out = end_capture();
    r.token = current_token;
    r.text = token_text.data();
    r.top = expr_top;
    r.depth = paren_depth;
    for (int i = 1; i <= expr_top && i < static_cast<int>(expr_stack.size()); ++i)
        r.stacked.push_back(expr_stack[i].token);
    return r;
}

// count copies of piece, per_line of them to a line, each line ended by a newline.
std::string spread(std::string_view piece, int count, int per_line) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += piece;
        if (i % per_line == 0 || i == count) text += '\n';
    }
    return text;
}

TEST(Expression, WorkedExample) {
    const parse_outcome r = parse_source("a + b * c;");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.token, token_semicolon);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.depth, 0);
    EXPECT_EQ(expr_stack[0].token, token_nothing);
    EXPECT_EQ(expr_stack[0].operand_mark, operand_marked);
}

// Expressions that pass: the token left current, and its text where it says more.
struct pass_case {
    const char* source;
    int token;
    const char* text;  // nullptr: not checked
};

TEST(Expression, PassesAndLeavesTheFirstTokenNotTakenCurrent) {
    const pass_case cases[] = {
        // A first token of input precedence 0 is not taken.
        {";", token_semicolon, ";"},
        {"", token_end_of_file, nullptr},
        {"int x;", token_int, "int"},
        {"while (a)", token_while, "while"},
        {"\"s\" + a;", token_string, "\"s\""},
        {"!a;", token_not, "!"},
        {"&a;", token_ampersand, "&"},
        {"{ a; }", token_left_brace, "{"},
        {"} a;", token_right_brace, "}"},
        {"/* c */ a;", token_comment, "/"},
        {") a;", token_right_paren, ")"},
        // Keywords, strings, '!', '&', '|', comments and braces end an expression.
        {"a if", token_if, "if"},
        {"a + b else", token_else, "else"},
        {"a = b return", token_return, "return"},
        {"a \"t u\"", token_string, "\"t u\""},
        {"a !b", token_not, "!"},
        {"a & b", token_ampersand, "&"},
        {"a | b", token_pipe, "|"},
        {"a == b { x; }", token_left_brace, "{"},
        {"a /* c */ b", token_comment, "/"},
        {"a\n", token_end_of_file, nullptr},
        // Operands and chains.
        {"a b;", token_semicolon, nullptr},
        {"1 a;", token_semicolon, nullptr},
        {"1 + 2 * 3;", token_semicolon, nullptr},
        {"a = b = c = 0;", token_semicolon, nullptr},
        {"a - b - c - 1;", token_semicolon, nullptr},
        {"a && b && c || d || e;", token_semicolon, nullptr},
        {"a != b == c;", token_semicolon, nullptr},
        {"a < b <= c > d >= e;", token_semicolon, nullptr},
        {"x = a * b / c + d - e < f == g != h && i || j;", token_semicolon, nullptr},
        {"a ! = b;", token_not, "!"},
        // A "Negative" is reduced like an operand, with or without one after it.
        {"-a;", token_semicolon, nullptr},
        {"-;", token_semicolon, nullptr},
        {"- - a;", token_semicolon, nullptr},
        {"a - -b;", token_semicolon, nullptr},
        {"a = -;", token_semicolon, nullptr},
        {"-* a;", token_semicolon, nullptr},
        {"-(a + b);", token_semicolon, nullptr},
        {"(a) - b;", token_semicolon, nullptr},
        // Calls.
        {"f();", token_semicolon, nullptr},
        {"f(a);", token_semicolon, nullptr},
        {"f(a, b);", token_semicolon, nullptr},
        {"f(a, b, c, d);", token_semicolon, nullptr},
        {"x = f(a + 1, g(b), (c)) * h();", token_semicolon, nullptr},
        {"f(a)(b);", token_semicolon, nullptr},
        // Nothing inside a pair of parentheses is tested when it is reduced.
        {"f(a,);", token_semicolon, nullptr},
        {"f(,);", token_semicolon, nullptr},
        {"f(a,,b);", token_semicolon, nullptr},
        {"(a, b);", token_semicolon, nullptr},
        {"();", token_semicolon, nullptr},
        // Nested parentheses.
        {"((a));", token_semicolon, nullptr},
        {"((a + b) * (c - d)) / e;", token_semicolon, nullptr},
        {"f((a, b), (c));", token_semicolon, nullptr},
        {"(\n(\na\n)\n)\n;", token_semicolon, nullptr},
        // The comma operator outside parentheses.
        {"a, b;", token_semicolon, nullptr},
        {"a, b, c;", token_semicolon, nullptr},
        {"a = b, c = d;", token_semicolon, nullptr},
        {"a, (b, c), f(d, e);", token_semicolon, nullptr},
        // A ')' with no '(' of the expression open ends it and stays current.
        {")", token_right_paren, ")"},
        {"a)", token_right_paren, ")"},
        {"a + b) c;", token_right_paren, ")"},
        {"(a)) b;", token_right_paren, ")"},
        {"f(a, b)) c;", token_right_paren, ")"},
        {"((a) + (b))) {", token_right_paren, ")"},
        {"a, b)", token_right_paren, ")"},
        {"-)", token_right_paren, ")"},
    };
    for (const pass_case& c : cases) {
        SCOPED_TRACE(c.source);
        const parse_outcome r = parse_source(c.source);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.token, c.token);
        if (c.text != nullptr) {
            EXPECT_EQ(r.text, c.text);
        }
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.depth, 0);
    }
}

// Each source ends in "(;": the '(' is shifted onto whatever is pending and
// the ';' then stops the run with it on top, so the stack shows which
// operators were reduced before the next one arrived and which were not.
struct pending_case {
    const char* source;
    std::vector<int> stacked;  // entries 1 to expr_top, bottom first
};

TEST(Expression, PrecedenceAndGroupingShowInThePendingOperators) {
    const int lp = token_left_paren;
    const pending_case cases[] = {
        // Same level, left to right.
        {"a * b / (;", {token_division, lp}},
        {"a / b * (;", {token_asterisk, lp}},
        {"a + b - (;", {token_binary_negative, lp}},
        {"a - b + (;", {token_plus, lp}},
        {"a - b - c - (;", {token_binary_negative, lp}},
        {"a < b >= (;", {token_greater_equal, lp}},
        {"a <= b > (;", {token_greater, lp}},
        {"a == b == (;", {token_equal, lp}},
        {"a != b != (;", {token_not_equal, lp}},
        {"a || b || (;", {token_or, lp}},
        // Right to left.
        {"a = b = (;", {token_assignment, token_assignment, lp}},
        {"a && b && (;", {token_and, token_and, lp}},
        {"a = b = c = (;", {token_assignment, token_assignment, token_assignment, lp}},
        // Neighbouring levels, both orders.
        {"a * b + (;", {token_plus, lp}},
        {"a + b * (;", {token_plus, token_asterisk, lp}},
        {"a + b < (;", {token_less, lp}},
        {"a < b - (;", {token_less, token_binary_negative, lp}},
        {"a <= b == (;", {token_equal, lp}},
        {"a == b > (;", {token_equal, token_greater, lp}},
        // '!=' is one level below '==', not beside it.
        {"a == b != (;", {token_not_equal, lp}},
        {"a != b == (;", {token_not_equal, token_equal, lp}},
        {"a != b && (;", {token_and, lp}},
        {"a && b != (;", {token_and, token_not_equal, lp}},
        {"a && b || (;", {token_or, lp}},
        {"a || b && (;", {token_or, token_and, lp}},
        {"a || b = (;", {token_assignment, lp}},
        {"a = b || (;", {token_assignment, token_or, lp}},
        {"a && b = (;", {token_assignment, lp}},
        {"a = b && (;", {token_assignment, token_and, lp}},
        // Mixtures.
        {"a = b && c || (;", {token_assignment, token_or, lp}},
        {"a = b = c + d * (;", {token_assignment, token_assignment, token_plus, token_asterisk, lp}},
        {"a * b + c * (;", {token_plus, token_asterisk, lp}},
        {"a + b * c == d - (;", {token_equal, token_binary_negative, lp}},
        {"a * (b + c) + (;", {token_plus, lp}},
        {"f(a, b) * (;", {token_asterisk, lp}},
        // The comma is below every operator.
        {"a = b, c = (;", {token_comma, token_assignment, lp}},
        {"a, b || (;", {token_comma, token_or, lp}},
        // An operand before a '(' is a call: the '(' goes on top of it.
        {"a = f(;", {token_assignment, token_identifier, lp}},
        {"a + 1(;", {token_plus, token_integer, lp}},
    };
    for (const pending_case& c : cases) {
        SCOPED_TRACE(c.source);
        const parse_outcome r = parse_source(c.source);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "Error in expression on line 1.\n");
        EXPECT_EQ(r.stacked, c.stacked);
    }
}

// Sources that stop the run: the exact message, and the stack where it says
// something.
struct fatal_case {
    const char* source;
    const char* out;
    int top;    // unchecked, or expr_top afterwards
    int depth;  // unchecked, or paren_depth afterwards
};

TEST(Expression, OperatorLackingAnOperand) {
    const fatal_case cases[] = {
        {"a * ;", "Expression error:  E * E required (1).\n", unchecked, unchecked},
        {"* a;", "Expression error:  E * E required (1).\n", unchecked, unchecked},
        {"a / \n;", "Expression error:  E / E required (2).\n", unchecked, unchecked},
        {"a + ;", "Expression error:  E + E required (1).\n", unchecked, unchecked},
        {"a - ;", "Expression error:  E - E required (1).\n", unchecked, unchecked},
        {"< a;", "Expression error:  E < E required (1).\n", unchecked, unchecked},
        {"a <= ;", "Expression error:  E <= E required (1).\n", unchecked, unchecked},
        {"a > ;", "Expression error:  E > E required (1).\n", unchecked, unchecked},
        {">= a;", "Expression error:  E >= E required (1).\n", unchecked, unchecked},
        {"a == ;", "Expression error:  E == E required (1).\n", unchecked, unchecked},
        {"\n\na != ;", "Expression error:  E != E required (3).\n", unchecked, unchecked},
        {"&& a;", "Expression error:  E && E required (1).\n", unchecked, unchecked},
        {"a || ;", "Expression error:  E || E required (1).\n", unchecked, unchecked},
        {"a = ;", "Expression error:  E = E required (1).\n", unchecked, unchecked},
        {"= a;", "Expression error:  E = E required (1).\n", unchecked, unchecked},
        // The right side starts with a token of input precedence 0.
        {"a = \"s\";", "Expression error:  E = E required (1).\n", unchecked, unchecked},
        {"a = !b;", "Expression error:  E = E required (1).\n", unchecked, unchecked},
        {"a = &b;", "Expression error:  E = E required (1).\n", unchecked, unchecked},
        {"a = /* c */ b;", "Expression error:  E = E required (1).\n", unchecked, unchecked},
        {"a && !b;", "Expression error:  E && E required (1).\n", unchecked, unchecked},
        {"a +\n", "Expression error:  E + E required (2).\n", unchecked, unchecked},
        {"a + /* c", "?SYNTAX ERROR on line 1.  EOF in middle of comment.\n"
                     "Expression error:  E + E required (1).\n", unchecked, unchecked},
        // The operator that lacks the operand is named, not the one before it.
        {"a + b * ;", "Expression error:  E * E required (1).\n", unchecked, unchecked},
        {"a + * b;", "Expression error:  E * E required (1).\n", unchecked, unchecked},
        {"a * + b;", "Expression error:  E * E required (1).\n", unchecked, unchecked},
        {"a == != b;", "Expression error:  E == E required (1).\n", unchecked, unchecked},
        {"a != == b;", "Expression error:  E == E required (1).\n", unchecked, unchecked},
        {"a = || b;", "Expression error:  E || E required (1).\n", unchecked, unchecked},
        {"a || = b;", "Expression error:  E || E required (1).\n", unchecked, unchecked},
        {"a || && b;", "Expression error:  E && E required (1).\n", unchecked, unchecked},
        {"a && || b;", "Expression error:  E && E required (1).\n", unchecked, unchecked},
        {"a, = b;", "Expression error:  E = E required (1).\n", unchecked, unchecked},
        // Left grouping reduces the first operator when the second arrives
        // (line 2); right grouping holds it until the ';' (line 3).
        {"* b\n/ c\n;", "Expression error:  E * E required (2).\n", unchecked, unchecked},
        {"+ b\n- c\n;", "Expression error:  E + E required (2).\n", unchecked, unchecked},
        {"== b\n!= c\n;", "Expression error:  E == E required (2).\n", unchecked, unchecked},
        {"!= b\n== c\n;", "Expression error:  E != E required (3).\n", unchecked, unchecked},
        {"|| b\n|| c\n;", "Expression error:  E || E required (2).\n", unchecked, unchecked},
        {"&& b\n&& c\n;", "Expression error:  E && E required (3).\n", unchecked, unchecked},
        {"= b\n= c\n;", "Expression error:  E = E required (3).\n", unchecked, unchecked},
        // Inside parentheses, and before a ')' that ends the expression.
        {"(a +);", "Expression error:  E + E required (1).\n", unchecked, unchecked},
        {"(* a);", "Expression error:  E * E required (1).\n", unchecked, unchecked},
        {"f(a, / b);", "Expression error:  E / E required (1).\n", unchecked, unchecked},
        {"a +)", "Expression error:  E + E required (1).\n", unchecked, unchecked},
        // A Comma on top at the end: every Comma in the run and the entry
        // below it need an operand.
        {"a,;", "Expression error:  E , E required (1).\n", unchecked, unchecked},
        {",a;", "Expression error:  E , E required (1).\n", unchecked, unchecked},
        {",;", "Expression error:  E , E required (1).\n", unchecked, unchecked},
        {"a,,b;", "Expression error:  E , E required (1).\n", unchecked, unchecked},
        {"a, b, c,\n;", "Expression error:  E , E required (2).\n", unchecked, unchecked},
        {"a,)", "Expression error:  E , E required (1).\n", unchecked, unchecked},
        {"(a,;", "Expression error:  E , E required (1).\n", unchecked, unchecked},
        {"(,a;", "Expression error:  E , E required (1).\n", unchecked, unchecked},
    };
    for (const fatal_case& c : cases) {
        SCOPED_TRACE(c.source);
        const parse_outcome r = parse_source(c.source);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(Expression, UnclosedParenthesis) {
    const fatal_case cases[] = {
        {"(;", "Error in expression on line 1.\n", 1, 1},
        {"(\n", "Error in expression on line 2.\n", 1, 1},
        {"(a;", "Error in expression on line 1.\n", 1, 1},
        {"f(;", "Error in expression on line 1.\n", 2, 1},
        {"a * (b + c;", "Error in expression on line 1.\n", 2, 1},
        {"((a);", "Error in expression on line 1.\n", 1, 1},
        {"(((a));", "Error in expression on line 1.\n", 1, 1},
        {"((a)\n(b)\n{", "Error in expression on line 3.\n", 1, 1},
        {"a = (b\nif", "Error in expression on line 2.\n", 2, 1},
        {"(a \"s\"", "Error in expression on line 1.\n", 1, 1},
        // The Commas are reduced and the '(' left on top stops the run.
        {"(a, b;", "Error in expression on line 1.\n", 1, 1},
        {"f(a, b;", "Error in expression on line 1.\n", 2, 1},
        {"(a, b, c\n;", "Error in expression on line 2.\n", 1, 1},
        {"a, (b, c;", "Error in expression on line 1.\n", 2, 1},
    };
    for (const fatal_case& c : cases) {
        SCOPED_TRACE(c.source);
        const parse_outcome r = parse_source(c.source);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.out);
        if (c.top != unchecked) {
            EXPECT_EQ(r.top, c.top);
        }
        if (c.depth != unchecked) {
            EXPECT_EQ(r.depth, c.depth);
        }
    }
}

// Entry 0 is the bottom marker, so 99 tokens fit and the 100th does not.
TEST(Expression, StackHoldsNinetyNineTokens) {
    struct limit_case {
        std::string source;
        int status;
        const char* out;
        int token;  // current at the end, for a clean return
        int top;
        int depth;
    };
    const std::string open_99 = spread("(", 99, 50);   // lines 1 and 2
    const std::string open_98 = spread("(", 98, 49);   // lines 1 and 2
    const std::string close_98 = spread(")", 98, 49);  // lines 4 and 5
    const limit_case cases[] = {
        {open_99 + ";", 1, "Error in expression on line 3.\n", 0, 99, 99},
        {open_99 + "a;", 1, "Expression too long on line 3.\n", 0, 99, 99},
        {open_99 + ")", 1, "Expression too long on line 3.\n", 0, 99, 99},
        {spread("(", 100, 50), 1, "Expression too long on line 2.\n", 0, 99, 99},
        {open_98 + "a;", 1, "Error in expression on line 3.\n", 0, 98, 98},
        {open_98 + "a\n" + close_98 + ";", 0, "", token_semicolon, 0, 0},
        {open_98 + "a\n" + close_98 + ") b;", 0, "", token_right_paren, 0, 0},
        // A right-grouping chain keeps all its operators on the stack.
        {"a" + spread("&&a", 98, 20) + ";", 0, "", token_semicolon, 0, 0},
        {"a" + spread("&&a", 97, 20) + "&&\n(;", 1, "Error in expression on line 7.\n", 0, 99, 1},
        {"a" + spread("&&a", 98, 20) + "&&\na;", 1, "Expression too long on line 7.\n", 0, 99, 0},
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(c.source);
        const parse_outcome r = parse_source(c.source);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        if (c.status == 0) {
            EXPECT_EQ(r.token, c.token);
        }
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.depth, c.depth);
    }
}

// Nothing carries over from one expression to the next.
TEST(Expression, EachExpressionStartsOnAnEmptyStack) {
    // The bottom's operand from "a" must not stand before the '*'.
    parse_outcome second{0, 0, {}, {}, 0, 0, {}};
    try {
        start_scanning("a;\n* b;\n");
        current_token = next_token();
        parse_expression();
        ASSERT_EQ(current_token, token_semicolon);
        current_token = next_token();
        parse_expression();
    } catch (const fatal_stop&) {
        second.status = 1;
    }
    second.out = end_capture();
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "Expression error:  E * E required (2).\n");

    // Two '(' left open by a stopped run do not make the next ')' a closing one.
    const parse_outcome stopped = parse_source("((;");
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.depth, 2);
    const parse_outcome next = parse_source("a) b;");
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.out, "");
    EXPECT_EQ(next.token, token_right_paren);
    EXPECT_EQ(next.depth, 0);
}

}  // namespace
