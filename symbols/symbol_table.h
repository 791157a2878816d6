// The block-structured symbol table: declared names with their kind and frame
// offset, grouped by nested scope, with the trace of scopes and symbols.
#pragma once

#include <array>

constexpr int symbol_variable = 1;   // kind of a name declared with "int"
constexpr int symbol_parameter = 3;  // kind of a name in a function's parameter list

struct symbol_entry {
    std::array<char, 80> name;  // the whole declared name, NUL-terminated
    long long offset;           // frame offset: variables below 0, parameters above
    int kind;                   // symbol_variable or symbol_parameter
    int unused;                 // set to 0 when the entry is made, read by nothing
};

extern std::array<symbol_entry, 100> symbol_table;  // entry 0 is never used
extern int symbol_count;             // last live entry, 0 to 99; entries 1 to symbol_count are live
extern std::array<int, 20> scope_stack;  // first entry of the scope opened at each depth
extern int scope_top;                // the innermost scope's record, 0 (global) to 19
extern int scope_level;              // nesting level shown in the trace, 0 at top level
constexpr long long first_variable_offset = -4;  // a frame's first variable; the next ones go down
constexpr long long first_parameter_offset = 4;  // a frame's first parameter; the next ones go up
constexpr long long offset_step = 2;             // between one symbol's offset and the next

extern long long local_offset;       // offset of the next variable: first_variable_offset, then down by offset_step
extern long long param_offset;       // offset of the next parameter: first_parameter_offset, then up by offset_step

// Puts the table into its start state: empty, global scope only, fresh offsets.
void reset_symbol_table();

// Starts a new frame: variables and parameters from their first offsets.
void reset_frame_offsets();

// Opens a scope; called with its '{' current.
void open_scope();

// Closes the innermost scope and drops its entries; called with its '}' current.
void close_scope();

// 1 when token_text may be added to the innermost scope, 0 when it names a
// parameter there already; a variable there of that name ends the run.
int check_redeclaration();

// Enters token_text with the given kind into the innermost scope.
void add_symbol(int kind);
