// Runs a command with its standard output sent to /dev/null and prints its
// peak resident memory in kilobytes, then its exit status:
//   peak_memory COMMAND [ARGS...]
//
// The figure must be the same on every run of the same command, whatever
// else the machine does. Two things would make it vary:
// - where the program and its libraries are loaded: the kernel maps in the
//   pages of a library that lie near each page touched, so a different
//   address layout maps in a different number of them (about 200 KB apart
//   from run to run); address randomisation is turned off for the command;
// - which processors the command runs on: the kernel counts resident pages
//   per processor and adds the counts up only roughly, so a process that a
//   busy machine moves from one processor to another is measured with an
//   error of up to a few hundred KB; the command is kept on one processor.
#include <fcntl.h>
#include <sched.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Keeps the calling process on the first processor it may run on.
bool stay_on_one_processor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        return sched_setaffinity(0, sizeof one, &one) == 0;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: peak_memory COMMAND [ARGS...]\n", stderr);
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        const int persona = personality(0xffffffff);
        if (persona == -1 || personality(static_cast<unsigned long>(persona) | ADDR_NO_RANDOMIZE) == -1 ||
            !stay_on_one_processor()) {
            std::perror("peak_memory: cannot fix the address layout or the processor");
            _exit(126);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) return 2;
    std::printf("%ld %d\n", usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    return 0;
}
