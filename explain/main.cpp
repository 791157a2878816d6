// mirel-explain [--reads] [--tokens] [--steps] FILE: runs mirel on FILE and
// interleaves the views of its reads, tokens and expression steps with the
// trace. Removing the lines that begin with two blanks leaves mirel's output.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "driver/run.h"
#include "explain/views.h"

#ifndef MIREL_VERSION
#define MIREL_VERSION "unknown"
#endif

namespace {

constexpr const char* usage_text =
    "Usage: mirel-explain [--reads] [--tokens] [--steps] FILE\n"
    "Runs mirel on FILE and prints its trace with views of the front end at work.\n"
    "Without a view option all three are shown; each view line begins with two blanks.\n"
    "\n"
    "  --reads    each read of the line reader:  read LINE \"PIECE\"\n"
    "  --tokens   each token the scanner returns:  token LINE CODE NAME \"TEXT\"\n"
    "  --steps    each step of the expression parser:  expr LINE STACK | \"TEXT\" f F g G ACTION\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

constexpr int usage_status = 2;

int usage_error(const char* problem, const char* what) {
    std::fprintf(stderr, "mirel-explain: %s%s\n%s", problem, what, usage_text);
    return usage_status;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe then shows as a failed write, and the run ends with status 1.
    std::signal(SIGPIPE, SIG_IGN);
    program_name = "mirel-explain";
    unsigned views = 0;
    const char* file = nullptr;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!options_ended && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--reads") == 0) views |= view_reads;
            else if (std::strcmp(arg, "--tokens") == 0) views |= view_tokens;
            else if (std::strcmp(arg, "--steps") == 0) views |= view_steps;
            else if (std::strcmp(arg, "--") == 0) options_ended = true;
            else if (std::strcmp(arg, "--help") == 0) {
                std::fputs(usage_text, stdout);
                return std::fflush(stdout) == 0 ? 0 : 1;
            } else if (std::strcmp(arg, "--version") == 0) {
                std::fputs("mirel-explain " MIREL_VERSION "\n", stdout);
                return std::fflush(stdout) == 0 ? 0 : 1;
            } else {
                return usage_error("unknown option ", arg);
            }
            continue;
        }
        if (file != nullptr) return usage_error("more than one file: ", arg);
        file = arg;
    }
    if (file == nullptr) return usage_error("no file given", "");
    shown_views = views == 0 ? all_views : views;
    return run_file(file);
}
