// Tables of scanner cases: a snippet of source, the codes it scans to (up to
// and including the first end of file), the token texts where they matter,
// the messages printed, and line_number at the end. A table is a named array
// of rows instantiated as a suite of the Scan test, one test per row.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

struct scan_case {
    const char* name;
    std::string source;
    std::vector<int> codes;               // every code returned, the first end of file included
    long long lines;                      // line_number when the scan stopped
    std::string out = "";                 // the scanner's messages
    std::vector<std::string> texts = {};  // token_text after each code; empty: not checked
    int status = 0;                       // 1 when a fatal diagnostic stopped the scan
};

void PrintTo(const scan_case& c, std::ostream* os);

// The row's name, as the name of its test.
std::string case_name(const testing::TestParamInfo<scan_case>& info);

class Scan : public testing::TestWithParam<scan_case> {};
