// The run: start-up, the top-level loop and its end. A fatal diagnostic
// unwinds to the one guarded entry, so the in-process run returns its status
// like the program.
#include "driver/run.h"

#include "expr/expression.h"
#include "lexer/reader.h"
#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"
#include "parser/parser.h"
#include "symbols/symbol_table.h"

const char* program_name = "mirel";

void start_run() {
    if (!start_reader()) {
        observe_reader_stop(trace_not_opened);
        fatal("The file %s was not opened\n", source_name);
    }
    reset_scanner();
    reset_symbol_table();
    reset_expression();
    reset_parser();
    next_source_line();
}

namespace {

// Whether the run got to its first read, false until start_run returns: what
// standard output was to hold, a trace or only the usage line or a file error.
bool trace_begun = false;

// Reads the source to its end, handing each top-level construct to the parser.
void parse_source() {
    start_run();
    trace_begun = true;
    while (current_token != token_end_of_file) {
        current_token = next_token();
        if (current_token == token_illegal)
            report("?SYNTAX ERROR on line %lld.  Illegal character.\n", line_number);
        else if (current_token != token_end_of_file)
            parse_external_declaration();
    }
    out_literal("Main:  END OF FILE.\n");
    observe_trace_line(trace_end_of_file);
}

// Opens the source named source_name and reads it. Binary mode: the line
// reader itself gives what text mode gives, the same on every platform.
void open_and_parse_source() {
    source_file = std::fopen(source_name, "rb");
    if (source_file == nullptr) {
        observe_reader_stop(trace_not_opened);
        fatal("The file %s was not opened\n", source_name);
    }
    parse_source();
}

[[noreturn]] void usage_error() { fatal("Usage:  Mirel [source filename]\n"); }

// Runs body to its end or to the fatal stop, closes the source, and hands
// the whole trace to out_stream; a stream that could not take it turns the
// run into a failure, told on standard error. Returns the exit status.
int guarded_run(void (*body)()) {
    int status = 0;
    trace_begun = false;
    try {
        body();
    } catch (const fatal_stop&) {
        status = 1;
    }
    if (source_file != nullptr) std::fclose(source_file);
    source_file = nullptr;
    const bool written = flush_output() && std::fflush(out_stream) == 0;
    if (written) return status;
    std::fprintf(stderr, "%s: cannot write the %s to standard output\n", program_name,
                 trace_begun ? "trace" : "message");
    return 1;
}

}  // namespace

int run_source(std::FILE* source, const char* name) {
    source_file = source;
    source_name = name;
    return guarded_run(parse_source);
}

int run_file(const char* name) {
    source_file = nullptr;
    source_name = name;
    return guarded_run(open_and_parse_source);
}

int run_mirel(int argc, char** argv) {
    if (argc == 2) return run_file(argv[1]);
    source_file = nullptr;
    return guarded_run(usage_error);
}
