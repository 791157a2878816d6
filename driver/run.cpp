// The run: start-up, the top-level loop and its end. A fatal diagnostic
// unwinds to here, so the in-process run returns its status like the program.
#include "driver/run.h"

#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"
#include "parser/parser.h"
#include "symbols/symbol_table.h"

const char* program_name = "mirel";

namespace {

// Reads the source to its end, handing each top-level construct to the parser.
void parse_source() {
    if (!start_source()) fatal("The file %s was not opened\n", source_name);
    reset_symbol_table();
    reset_parser();
    current_token = token_nothing;
    line_number = 0;
    next_source_line();
    while (current_token != token_end_of_file) {
        current_token = next_token();
        if (current_token == token_illegal)
            report("?SYNTAX ERROR on line %lld.  Illegal character.\n", line_number);
        else if (current_token != token_end_of_file)
            parse_external_declaration();
    }
    out_literal("Main:  END OF FILE.\n");
    observe_trace_line();
}

// Hands the whole trace to out_stream; a stream that could not take it turns
// the run into a failure, told on standard error.
int finish_output(int status) {
    const bool written = flush_output() && std::fflush(out_stream) == 0;
    if (written) return status;
    std::fprintf(stderr, "%s: cannot write the trace to standard output\n", program_name);
    return 1;
}

}  // namespace

int run_source(std::FILE* source, const char* name) {
    source_file = source;
    source_name = name;
    int status = 0;
    try {
        parse_source();
    } catch (const fatal_stop&) {
        status = 1;
    }
    std::fclose(source_file);
    source_file = nullptr;
    return finish_output(status);
}

int run_file(const char* name) {
    try {
        // Binary mode: the line reader itself gives what text mode gives, the
        // same on every platform.
        std::FILE* source = std::fopen(name, "rb");
        if (source == nullptr) fatal("The file %s was not opened\n", name);
        return run_source(source, name);
    } catch (const fatal_stop&) {
        return finish_output(1);
    }
}

int run_mirel(int argc, char** argv) {
    if (argc == 2) return run_file(argv[1]);
    try {
        fatal("Usage:  Mirel [source filename]\n");
    } catch (const fatal_stop&) {
        return finish_output(1);
    }
}
