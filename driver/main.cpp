// mirel FILE: scans and parses one source file and prints its trace.
#include <csignal>
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "driver/run.h"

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
    return run_mirel(argc, argv);
}
