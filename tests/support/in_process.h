// Helpers for driving mirel's stages in-process from unit tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct run_result {
    std::string out;  // everything written to the trace
    int status;       // the exit status the program would have
};

// A whole run on the given source bytes, as "mirel FILE" does it.
run_result run_text(std::string_view source);

// A whole run on the given source bytes with the trace sent to stream; the
// exit status. The trace goes back to standard output afterwards.
int run_text_to(std::string_view source, std::FILE* stream);

// Sends the trace to a temporary file until end_capture, which returns it.
void begin_capture();
std::string end_capture();

// Puts the scanner on the given source bytes with its first line read, and
// the symbol table and current_token in their start state. Begins a capture.
// May throw fatal_stop, as the first read can end the run.
void start_scanning(std::string_view source);

struct scan_result {
    std::vector<int> codes;          // the codes returned, up to the first end of file
    std::vector<std::string> texts;  // token_text after each code
    std::string out;                 // the scanner's messages
    int status;                      // 1 when a fatal diagnostic stopped the scan
    long long line_number;           // line_number at the end
};

// Scans the source to its first end of file (at most 10000 tokens).
scan_result scan_text(std::string_view source);
