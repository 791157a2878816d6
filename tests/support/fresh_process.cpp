// Runs a program on source text in a process of its own, through a
// temporary file and a pipe.
#include "fresh_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

// Writes the source to a temporary file, has a shell run the program on it, and gathers the output
// until the pipe closes. Setup failures and abnormal ends throw instead of returning a result.
run_result run_in_fresh_process(const char* program, std::string_view source) {
    char path[] = "/tmp/mirel-source-XXXXXX";
    // Fills in the X's in place, so path must be a writable array.
    const int fd = mkstemp(path);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    // A short write counts as failure too.
    const bool written = write(fd, source.data(), source.size()) == static_cast<ssize_t>(source.size());
    close(fd);
    if (!written) {
        unlink(path);
        throw std::runtime_error("the source could not be written");
    }
    const std::string command = std::string("'") + program + "' '" + path + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        unlink(path);
        throw std::runtime_error("popen failed");
    }
    std::string out;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
    // Waits for the command to end, so the file is removed only after its use.
    const int wait_status = pclose(pipe);
    unlink(path);
    if (wait_status == -1 || !WIFEXITED(wait_status)) throw std::runtime_error("the program did not exit");
    return {out, WEXITSTATUS(wait_status)};
}
