// A whole run of mirel, in-process: the command line, the source, the trace.
#pragma once

#include <cstdio>

// The program's name in its messages on standard error.
extern const char* program_name;

// Puts every stage into its start state, the lowest floor first (the
// reader, the scanner, the symbol table, the expression parser, the parser),
// and makes the first read of source_file; the file counts as not opened
// when it cannot be read at all. The output keeps the stream and the buffer
// its caller gave it.
void start_run();

// Checks the command line, opens the source and runs it. Returns the exit
// status: 0 after "Main:  END OF FILE.", 1 after any fatal diagnostic or
// when out_stream could not be written.
int run_mirel(int argc, char** argv);

// Opens the source named name and runs it; the exit status as run_mirel.
int run_file(const char* name);

// Runs an already opened source whose name is name, from the start state.
// Returns the exit status as run_mirel does; the stream is closed.
int run_source(std::FILE* source, const char* name);
