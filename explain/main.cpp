// mirel-explain [--reads] [--tokens] [--steps] [--calls] [--tree] [--] FILE:
// runs mirel on FILE and interleaves the views of its reads, tokens,
// expression steps, routine calls and expression trees with the trace.
// Removing the lines that begin with two blanks leaves mirel's output.
// mirel-explain --precedence prints the expression parser's table of f and g.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "driver/run.h"
#include "explain/views.h"
#include "expr/expression.h"
#include "lexer/tokens.h"

#ifndef MIREL_VERSION
#define MIREL_VERSION "unknown"
#endif
#ifndef MIREL_REPORT_ADDRESS
#error "MIREL_REPORT_ADDRESS comes from the package contact in CMakeLists.txt"
#endif

namespace {

// Within 80 columns; the option column has room for longer names.
constexpr const char* usage_text =
    "Usage: mirel-explain [--reads] [--tokens] [--steps] [--calls] [--tree] [--] FILE\n"
    "       mirel-explain --precedence\n"
    "Runs mirel on FILE and prints its trace with views of the front end at work.\n"
    "Without a view option all five are shown; each view line begins with two\n"
    "blanks.\n"
    "\n"
    "  --reads         each read of the line reader:    read LINE \"PIECE\"\n"
    "  --tokens        each token the scanner returns:  token LINE CODE NAME \"TEXT\"\n"
    "  --steps         each step of the expression parser:\n"
    "                    expr LINE STACK | \"TEXT\" f F g G ACTION\n"
    "  --calls         each routine of the parser entered and returning:\n"
    "                    call LINE DEPTH ROUTINE \"TEXT\"\n"
    "                    return LINE DEPTH ROUTINE \"TEXT\"\n"
    "  --tree          each expression's grouping after its last step:\n"
    "                    tree LINE TREE\n"
    "  --precedence    print the expression parser's table of f and g (no FILE)\n"
    "  --help          print this help and exit\n"
    "  --version       print the version and exit\n"
    "  --              end of the options: the next argument is FILE, even when it\n"
    "                  begins with '-'\n"
    "\n"
    "Report bugs to <" MIREL_REPORT_ADDRESS ">.\n";

constexpr int usage_status = 2;

// Ends an answer on standard output (the help, the version, the table):
// status 0, or 1 with a message when standard output did not take it.
int answered(const char* what) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "mirel-explain: cannot write the %s to standard output\n", what);
    return 1;
}

int usage_error(const char* problem, const char* what) {
    std::fprintf(stderr, "mirel-explain: %s%s\n%s", problem, what, usage_text);
    return usage_status;
}

// The table of f and g: a line naming the columns, then one line for each
// code whose f or g is not 0, in code order, each column padded to its
// widest entry and two blanks apart (no name or form holds two blanks in a
// row), then a line for the rest.
int print_precedence_table() {
    auto listed = [](int code) { return stack_precedence(code) != 0 || input_precedence(code) != 0; };
    int name_width = 4;  // "name"
    int form_width = 4;  // "form"
    for (int code = 0; code < token_code_count; ++code) {
        if (!listed(code)) continue;
        const auto i = static_cast<std::size_t>(code);
        name_width = std::max(name_width, static_cast<int>(token_display_names[i].size()));
        form_width = std::max(form_width, static_cast<int>(token_source_forms[i].size()));
    }
    std::printf("code  %-*s  %-*s    f    g\n", name_width, "name", form_width, "form");
    for (int code = 0; code < token_code_count; ++code) {
        if (!listed(code)) continue;
        const std::string_view name = token_display_names[static_cast<std::size_t>(code)];
        const std::string_view form = token_source_forms[static_cast<std::size_t>(code)];
        std::printf("%4d  %-*.*s  %-*.*s  %3d  %3d\n", code, name_width, static_cast<int>(name.size()),
                    name.data(), form_width, static_cast<int>(form.size()), form.data(),
                    stack_precedence(code), input_precedence(code));
    }
    std::fputs("Every other code has f 0 and g 0; a ')' with no '(' of its expression open has g 0.\n",
               stdout);
    return answered("table of f and g");
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A closed pipe then shows as a failed write, and the run ends with status 1.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
    // Binary mode: a newline is one byte, as on every other system.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    program_name = "mirel-explain";
    unsigned views = 0;
    const char* file = nullptr;
    bool options_ended = false;
    bool precedence = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!options_ended && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--reads") == 0) views |= view_reads;
            else if (std::strcmp(arg, "--tokens") == 0) views |= view_tokens;
            else if (std::strcmp(arg, "--steps") == 0) views |= view_steps;
            else if (std::strcmp(arg, "--calls") == 0) views |= view_calls;
            else if (std::strcmp(arg, "--tree") == 0) views |= view_tree;
            else if (std::strcmp(arg, "--precedence") == 0) precedence = true;
            else if (std::strcmp(arg, "--") == 0) options_ended = true;
            else if (std::strcmp(arg, "--help") == 0) {
                std::fputs(usage_text, stdout);
                return answered("help");
            } else if (std::strcmp(arg, "--version") == 0) {
                std::fputs("mirel-explain " MIREL_VERSION "\n", stdout);
                return answered("version");
            } else {
                return usage_error("unknown option ", arg);
            }
            continue;
        }
        if (file != nullptr) return usage_error("more than one file: ", arg);
        file = arg;
    }
    if (precedence) {
        if (file != nullptr || views != 0) return usage_error("--precedence takes no file and no view option", "");
        return print_precedence_table();
    }
    if (file == nullptr) return usage_error("no file given", "");
    shown_views = views == 0 ? all_views : views;
    return run_file(file);
}
