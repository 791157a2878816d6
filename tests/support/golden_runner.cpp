// Runs one golden case: a program on NAME.c in the case's folder, its
// standard output compared byte for byte with NAME.out, its exit status with
// NAME.status, and its standard error with NAME.err, or required empty when
// there is none. NAME.args, when present, holds the arguments instead, one a
// line (an empty file: none).
//
//   golden_runner [--views-removed] PROGRAM CASE_DIR NAME
//
// With --views-removed the program is mirel-explain showing all its views,
// and its output with every line that begins with two blanks removed must be
// mirel's expected output.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string read_all(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    return text;
}

// A line as it is shown in a mismatch: quoted, control bytes escaped.
std::string shown(const std::string& line) {
    std::string out = "\"";
    for (unsigned char c : line) {
        if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else out += static_cast<char>(c);
    }
    return out + "\"";
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// The output without the view lines, which are those that begin with two blanks.
std::string without_views(const std::string& text) {
    std::string kept;
    for (const std::string& line : split_lines(text))
        if (line.compare(0, 2, "  ") != 0) kept += line;
    return kept;
}

void report_first_difference(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> want = split_lines(expected), got = split_lines(actual);
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    std::cerr << "standard output differs at line " << i + 1 << ":\n";
    std::cerr << "  expected: " << (i < want.size() ? shown(want[i]) : "(end of output)") << "\n";
    std::cerr << "  actual:   " << (i < got.size() ? shown(got[i]) : "(end of output)") << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const bool views_removed = argc == 5 && std::string(argv[1]) == "--views-removed";
    if (argc != 4 && !views_removed) {
        std::cerr << "usage: golden_runner [--views-removed] PROGRAM CASE_DIR NAME\n";
        return 2;
    }
    if (views_removed) ++argv;
    const std::string mirel = argv[1], dir = argv[2], name = argv[3];
    std::string expected_out, status_text, args_text, expected_err;
    read_file(dir + "/" + name + ".err", expected_err);
    if (!read_file(dir + "/" + name + ".out", expected_out) ||
        !read_file(dir + "/" + name + ".status", status_text)) {
        std::cerr << "case " << name << " lacks its .out or .status file\n";
        return 2;
    }
    const int expected_status = std::atoi(status_text.c_str());
    std::vector<std::string> args;
    if (read_file(dir + "/" + name + ".args", args_text)) {
        std::istringstream lines(args_text);
        for (std::string line; std::getline(lines, line);) args.push_back(line);
    } else {
        args.push_back(name + ".c");
    }

    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (out == nullptr || err == nullptr) {
        std::perror("tmpfile");
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        std::vector<char*> child_argv;
        child_argv.push_back(const_cast<char*>(mirel.c_str()));
        for (std::string& a : args) child_argv.push_back(a.data());
        child_argv.push_back(nullptr);
        execv(mirel.c_str(), child_argv.data());
        _exit(127);
    }
    int wait_status = 0;
    while (waitpid(child, &wait_status, 0) < 0 && errno == EINTR) {}
    const std::string raw_out = read_all(out), actual_err = read_all(err);
    const std::string actual_out = views_removed ? without_views(raw_out) : raw_out;

    bool ok = true;
    if (!WIFEXITED(wait_status)) {
        std::cerr << "the program did not exit normally (signal " << WTERMSIG(wait_status) << ")\n";
        ok = false;
    } else if (WEXITSTATUS(wait_status) != expected_status) {
        std::cerr << "exit status " << WEXITSTATUS(wait_status) << ", expected " << expected_status << "\n";
        ok = false;
    }
    if (actual_out != expected_out) {
        report_first_difference(expected_out, actual_out);
        ok = false;
    }
    if (actual_err != expected_err) {
        std::cerr << "standard error differs: " << shown(actual_err) << ", expected " << shown(expected_err) << "\n";
        ok = false;
    }
    return ok ? 0 : 1;
}
