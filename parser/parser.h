// The recursive-descent parser for top-level constructs, function headers,
// blocks and statements. Every routine works on current_token.
#pragma once

// One top-level construct, entered with its first token current.
void parse_external_declaration();

// A list of names after "int", entered with the first name current;
// returns with the ';' current.
void parse_declarator_list();

// The rest of a block after its '{', the scope already open; returns with
// the '}' current and the scope closed.
void parse_block_body();

// Puts the parser into its start state: no statement open.
void reset_parser();
