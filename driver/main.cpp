// mirel FILE: scans and parses one source file and prints its trace.
#include <csignal>

#include "driver/run.h"

int main(int argc, char** argv) {
    // A closed pipe then shows as a failed write, and the run ends with status 1.
    std::signal(SIGPIPE, SIG_IGN);
    return run_mirel(argc, argv);
}
