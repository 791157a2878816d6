// The observation points' definitions for the observed build of the stages:
// each event becomes one view line in the trace buffer, so it stands exactly
// where the event happened between mirel's own lines. Every line is built in
// a fixed buffer large enough for its widest case, but for a tree line, which
// grows with its expression and goes out in pieces.
#include "explain/views.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "expr/expression.h"
#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"
#include "output/routines.h"

unsigned shown_views = 0;
long long first_viewed_line = 0;
long long last_viewed_line = std::numeric_limits<long long>::max();
void (*note_line_origin)(const line_origin& origin) = nullptr;
void (*note_view_left_out)() = nullptr;

namespace {

long long token_first_line = 0;  // line_number where the token being scanned begins
int token_first_pos = 0;         // its index in line_buffer on that line
int reader_stop = 0;             // the reader's stop for the fatal line that follows at once, 0 for none

void note(unsigned view, long long first_line, int from, int to, int code, int kind = 0) {
    if (note_line_origin != nullptr) note_line_origin({view, line_number, first_line, from, to, code, kind});
}

// One view line being built. The widest is a step with a full stack: 99
// entries of 7 characters, each escaped to at most 4 bytes, with their marks,
// and an escaped token text of 79 characters.
struct view_line {
    std::array<char, 4096> text;
    std::size_t used = 0;

    void put(char c) { text[used++] = c; }

    void put(const char* s) {
        const std::size_t n = std::strlen(s);
        std::memcpy(text.data() + used, s, n);
        used += n;
    }

    void put_number(long long value) {
        constexpr std::size_t widest = 20;  // "-9223372036854775808"
        used = static_cast<std::size_t>(std::to_chars(text.data() + used, text.data() + used + widest, value).ptr -
                                        text.data());
    }

    // Source bytes with '"' and '\' escaped, TAB, newline and CR by their
    // letters, every other byte outside 32 to 126 in three octal digits.
    void put_escaped(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            switch (c) {
            case '"': put("\\\""); break;
            case '\\': put("\\\\"); break;
            case '\t': put("\\t"); break;
            case '\n': put("\\n"); break;
            case '\r': put("\\r"); break;
            default:
                if (c < 32 || c > 126) {
                    put('\\');
                    put(static_cast<char>('0' + (c >> 6)));
                    put(static_cast<char>('0' + ((c >> 3) & 7)));
                    put(static_cast<char>('0' + (c & 7)));
                } else {
                    put(static_cast<char>(c));
                }
            }
        }
    }

    void put_quoted(const char* s, std::size_t n) {
        put('"');
        put_escaped(s, n);
        put('"');
    }

    // The text of the token just returned, quoted. An illegal character is
    // skipped, not taken, so its text is the character just behind line_pos:
    // the scanner has not moved since it returned the token.
    void put_token_text(int code) {
        if (code == token_illegal)
            put_quoted(reinterpret_cast<const char*>(line_buffer.data() + line_pos - 1), 1);
        else
            put_quoted(token_text.data(), static_cast<std::size_t>(token_length));
    }

    void send() {
        put('\n');
        out_bytes(text.data(), used);
    }
};

// The widest step line fits with room to spare.
static_assert(sizeof(view_line{}.text) >
              64 + 99 * (1 + 4 * 7 + 2) + 4 * sizeof(token_text) + 64);

// The first 7 characters of each stacked token's text, by its entry in
// expr_stack: the parser keeps the codes alone, and each shift is announced
// by its step before it is made, with the token to be shifted current.
std::array<std::array<char, 8>, 101> stacked_texts;
static_assert(std::tuple_size_v<decltype(stacked_texts)> == std::tuple_size_v<decltype(expr_stack)> + 1,
              "a shift is announced for each entry the stack can hold, and one more that stops the run");

// The tree of each expression, grown from the stack as the expression parser
// reduces it: beside each entry the tree of the operand after it, if any.
// Each reduction is seen in two halves: its step gives the top before it, and
// the next step the entry below the handle, which is then the top; the codes
// and texts of the handle's entries are the ones kept at their shifts.
//
// A tree is a node of tree_nodes; its children are a run of tree_children.
// Shapes, as printed (T the node's text, A B ... its children):
enum class tree_shape {
    leaf,     // T
    prefix,   // (T A): an operand with an operand after it, a Negative's
    binary,   // (A T B)
    pair,     // (A B): two operands side by side, or a call's result and what follows it
    call,     // T(A, B): an argument may be empty
    list,     // (A, B): parentheses without a name and more than one or an empty argument, a comma run
};

constexpr int no_tree = -1;

struct tree_node {
    tree_shape shape;
    std::array<char, 8> text;  // a stacked token's text as the steps view shows it
    std::size_t first_child;   // index in tree_children
    std::size_t child_count;
};

std::vector<tree_node> tree_nodes;   // the nodes of the current expression, cleared as the next begins
std::vector<int> tree_children;      // node indices, or no_tree for an empty argument
std::array<int, 101> entry_trees;    // by stack entry: the tree after it, or no_tree
std::array<int, 101> stacked_codes;  // by stack entry: the code it was shifted with
int reduced_top = -1;                // the top before a reduction not yet taken in, or -1

int make_tree(tree_shape shape, const std::array<char, 8>* text, std::initializer_list<int> children) {
    tree_node node{shape, {}, tree_children.size(), children.size()};
    if (text != nullptr) node.text = *text;
    tree_children.insert(tree_children.end(), children);
    tree_nodes.push_back(node);
    return static_cast<int>(tree_nodes.size()) - 1;
}

// The entries from first to last, their trees as children of a new node.
int make_tree_of_entries(tree_shape shape, const std::array<char, 8>* text, int below, int first, int last) {
    tree_node node{shape, {}, tree_children.size(), 0};
    if (text != nullptr) node.text = *text;
    if (below >= 0) tree_children.push_back(entry_trees[static_cast<std::size_t>(below)]);
    for (int i = first; i <= last; ++i) tree_children.push_back(entry_trees[static_cast<std::size_t>(i)]);
    node.child_count = tree_children.size() - node.first_child;
    tree_nodes.push_back(node);
    return static_cast<int>(tree_nodes.size()) - 1;
}

// The entry below a handle of an operand or of parentheses receives its tree:
// beside a tree it already holds, the two stand as a pair.
void receive_tree(int entry, int tree) {
    int& held = entry_trees[static_cast<std::size_t>(entry)];
    held = held == no_tree ? tree : make_tree(tree_shape::pair, nullptr, {held, tree});
}

// The handle was the entries below + 1 to top; below is the top now.
void take_reduction(int top, int below) {
    const auto t = static_cast<std::size_t>(top);
    const int code = stacked_codes[t];
    const std::array<char, 8>* text = &stacked_texts[t];
    switch (code) {
    case token_identifier:
    case token_integer:
    case token_negative:
        receive_tree(below, entry_trees[t] == no_tree ? make_tree(tree_shape::leaf, text, {})
                                                      : make_tree(tree_shape::prefix, text, {entry_trees[t]}));
        return;
    case token_right_paren: {
        // [name] '(' { ',' } ')': the arguments are the trees after '(' and after each ','
        const bool named = stacked_codes[static_cast<std::size_t>(below) + 1] == token_identifier;
        const int open = below + (named ? 2 : 1);
        int tree;
        if (named) {
            tree = make_tree_of_entries(tree_shape::call, &stacked_texts[static_cast<std::size_t>(below) + 1], -1,
                                        open, top - 1);
        } else if (open == top - 1 && entry_trees[static_cast<std::size_t>(open)] != no_tree) {
            tree = entry_trees[static_cast<std::size_t>(open)];
        } else {
            tree = make_tree_of_entries(tree_shape::list, nullptr, -1, open, top - 1);
        }
        if (entry_trees[t] != no_tree) tree = make_tree(tree_shape::pair, nullptr, {tree, entry_trees[t]});
        receive_tree(below, tree);
        return;
    }
    case token_comma:
        entry_trees[static_cast<std::size_t>(below)] = make_tree_of_entries(tree_shape::list, nullptr, below,
                                                                            below + 1, top);
        return;
    default:  // a binary operator
        entry_trees[static_cast<std::size_t>(below)] =
            make_tree(tree_shape::binary, text, {entry_trees[static_cast<std::size_t>(below)], entry_trees[t]});
        return;
    }
}

void start_tree() {
    tree_nodes.clear();
    tree_children.clear();
    entry_trees[0] = no_tree;
    reduced_top = -1;
}

// A tree line's text goes out in pieces of a fixed buffer: a tree holds
// every operand and operator of its expression, and an expression has no
// bound on its length.
struct tree_writer {
    std::array<char, 4096> text;
    std::size_t used = 0;

    void put(char c) {
        if (used == text.size()) hand_over();
        text[used++] = c;
    }
    void put(const char* s) {
        while (*s != '\0') put(*s++);
    }
    void put_piece(const char* s) {
        // escaped as the steps view escapes a stacked text
        view_line piece;
        piece.put_escaped(s, strnlen(s, 7));
        for (std::size_t i = 0; i < piece.used; ++i) put(piece.text[i]);
    }
    void hand_over() {
        out_bytes(text.data(), used);
        used = 0;
    }
};

// Prints a tree without recursion: a tree of a long expression is deep.
void put_tree(tree_writer& out, int root) {
    struct frame {
        int node;
        std::size_t next_child;
    };
    std::vector<frame> open{{root, 0}};
    while (!open.empty()) {
        frame& top = open.back();
        if (top.node == no_tree) {  // an empty argument
            open.pop_back();
            continue;
        }
        const tree_node& node = tree_nodes[static_cast<std::size_t>(top.node)];
        if (top.next_child == 0) {
            switch (node.shape) {
            case tree_shape::leaf: out.put_piece(node.text.data()); break;
            case tree_shape::prefix: out.put('('); out.put_piece(node.text.data()); out.put(' '); break;
            case tree_shape::call: out.put_piece(node.text.data()); out.put('('); break;
            case tree_shape::binary:
            case tree_shape::pair:
            case tree_shape::list: out.put('('); break;
            }
        } else if (top.next_child < node.child_count) {
            switch (node.shape) {
            case tree_shape::binary: out.put(' '); out.put_piece(node.text.data()); out.put(' '); break;
            case tree_shape::pair: out.put(' '); break;
            default: out.put(", "); break;
            }
        }
        if (top.next_child == node.child_count) {
            if (node.shape != tree_shape::leaf) out.put(')');
            open.pop_back();
            continue;
        }
        const int child = tree_children[node.first_child + top.next_child];
        ++top.next_child;
        open.push_back({child, 0});
    }
}

int routine_depth = 0;  // routines open: 1 in the one the top-level loop calls

bool viewed(unsigned view) {
    if ((shown_views & view) == 0) return false;
    if (line_number >= first_viewed_line && line_number <= last_viewed_line) return true;
    if (note_view_left_out != nullptr) note_view_left_out();
    return false;
}

}  // namespace

const char* token_view_name(int code) {
    if (code == token_end_of_file) return "(end of file)";
    if (code == token_illegal) return "(illegal character)";
    return token_display_names[static_cast<std::size_t>(code)].data();
}

namespace {

void put_step_line(int g, int action);
void put_tree_line();

}  // namespace

void observe_read(int length, int stop) {
    if (!viewed(view_reads)) return;
    int ending = stop;
    if (stop == read_newline && (length == 0 || line_buffer[static_cast<std::size_t>(length) - 1] != '\n'))
        ending = length == line_read_limit ? read_full : read_end;
    view_line line;
    line.put(view_line_mark);
    line.put("read ");
    line.put_number(line_number);
    line.put(' ');
    line.put_quoted(reinterpret_cast<const char*>(line_buffer.data()), static_cast<std::size_t>(length));
    line.send();
    note(view_reads, line_number, 1, length + 1, ending);
}

void observe_token_start(const unsigned char* at) {
    token_first_line = line_number;
    token_first_pos = static_cast<int>(at - line_buffer.data());
}

void observe_token(int code) {
    if (!viewed(view_tokens)) return;
    view_line line;
    line.put(view_line_mark);
    line.put("token ");
    line.put_number(line_number);
    line.put(' ');
    line.put_number(code);
    line.put(' ');
    line.put(token_view_name(code));
    line.put(' ');
    line.put_token_text(code);
    line.send();
    note(view_tokens, token_first_line, token_first_pos + 1, line_pos + 1, code);
}

void observe_expression_step(int g, int action) {
    if (reduced_top >= 0) {
        take_reduction(reduced_top, expr_top);
        reduced_top = -1;
    }
    if (action == step_shift) {
        const auto entry = static_cast<std::size_t>(expr_top) + 1;
        std::array<char, 8>& text = stacked_texts[entry];
        std::memcpy(text.data(), token_text.data(), text.size() - 1);
        text.back() = '\0';
        stacked_codes[entry] = current_token;
        entry_trees[entry] = no_tree;
    } else if (action == step_reduce) {
        reduced_top = expr_top;
    }
    if (viewed(view_steps)) put_step_line(g, action);
    if (action == step_done && viewed(view_tree)) put_tree_line();
}

namespace {

void put_step_line(int g, int action) {
    view_line line;
    line.put(view_line_mark);
    line.put("expr ");
    line.put_number(line_number);
    line.put(" $");
    for (int i = 0; i <= expr_top; ++i) {
        const expr_entry& entry = expr_stack[static_cast<std::size_t>(i)];
        if (i > 0) {
            line.put(' ');
            // a stacked token is a name, a number or an operator: nothing to escape in practice
            const std::array<char, 8>& text = stacked_texts[static_cast<std::size_t>(i)];
            line.put_escaped(text.data(), strnlen(text.data(), text.size() - 1));
        }
        if (entry.operand_mark == operand_marked) line.put(" E");
    }
    line.put(" | ");
    line.put_token_text(current_token);
    line.put(" f ");
    line.put_number(stack_precedence(expr_stack[static_cast<std::size_t>(expr_top)].token));
    line.put(" g ");
    line.put_number(g);
    line.put(action == step_shift ? " shift" : action == step_reduce ? " reduce" : " done");
    line.send();
    note(view_steps, line_number, 0, 0, expr_stack[static_cast<std::size_t>(expr_top)].token);
}

void put_tree_line() {
    tree_writer line;
    line.put(view_line_mark);
    line.put("tree ");
    view_line number;
    number.put_number(line_number);
    for (std::size_t i = 0; i < number.used; ++i) line.put(number.text[i]);
    line.put(' ');
    if (entry_trees[0] == no_tree) line.put("(none)");
    else put_tree(line, entry_trees[0]);
    line.put('\n');
    line.hand_over();
    note(view_tree, line_number, 0, 0, 0);
}

// A call or a return line: the depth counts the routines open, the one
// entered included; the one the top-level loop calls starts it again, so a
// run that stopped with routines open leaves nothing behind.
void put_routine_line(const char* word, int routine) {
    view_line line;
    line.put(view_line_mark);
    line.put(word);
    line.put_number(line_number);
    line.put(' ');
    line.put_number(routine_depth);
    line.put(' ');
    line.put(routine_names[static_cast<std::size_t>(routine)].data());
    line.put(' ');
    line.put_token_text(current_token);
    line.send();
    note(view_calls, line_number, 0, 0, current_token);
}

}  // namespace

void observe_routine_entered(int routine) {
    if (routine == routine_external_declaration) routine_depth = 0;
    ++routine_depth;
    if (routine == routine_expression) start_tree();
    if (viewed(view_calls)) put_routine_line("call ", routine);
}

void observe_routine_returned(int routine) {
    if (viewed(view_calls)) put_routine_line("return ", routine);
    --routine_depth;
}


void observe_reader_stop(int kind) { reader_stop = kind; }

// The fatal line the reader announced is the reader's stop; the
// announcement holds for that line alone. A diagnostic that goes on is found at the token being scanned (an
// unterminated comment or string, an illegal character): it is noted with
// where that token began. (Where the scanner stands is in its locals until
// the token is returned.)
void observe_trace_line(int kind) {
    if (kind == trace_fatal && reader_stop != 0) kind = reader_stop;
    reader_stop = 0;
    if (kind == trace_diagnostic)
        note(0, token_first_line, token_first_pos + 1, 0, 0, kind);
    else
        note(0, line_number, 0, 0, 0, kind);
}
