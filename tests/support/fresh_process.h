// A run of a program in a process of its own, as from a shell: what no run
// before it in the test's process can have left behind.
#pragma once

#include <string_view>

#include "in_process.h"

// Runs "PROGRAM FILE" on a temporary file holding the source bytes; its
// standard output and exit status.
run_result run_in_fresh_process(const char* program, std::string_view source);
