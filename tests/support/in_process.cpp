// Runs stages of mirel in-process on source text held in memory.
#include "in_process.h"

#include <cstdio>
#include <stdexcept>

#include "driver/run.h"
#include "lexer/scanner.h"
#include "lexer/tokens.h"
#include "output/report.h"
#include "symbols/symbol_table.h"

namespace {

// Non-null only between begin_capture and end_capture, or after a capture that was never ended.
std::FILE* capture_file = nullptr;

// Returns a temporary file positioned at its start; the caller takes over the open handle.
std::FILE* file_holding(std::string_view text) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) throw std::runtime_error("tmpfile failed");
    // An empty view may carry a null data pointer, which fwrite must not be given.
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    return file;
}

}  // namespace

void begin_capture() {
    if (capture_file != nullptr) std::fclose(capture_file);
    capture_file = std::tmpfile();
    if (capture_file == nullptr) throw std::runtime_error("tmpfile failed");
    // Drops bytes an earlier run left in the buffer, which would otherwise open this capture.
    out_used = 0;
    out_stream = capture_file;
}

std::string end_capture() {
    // Must come while out_stream is still capture_file, or the buffered end of the trace would go
    // to stdout.
    flush_output();
    std::fflush(capture_file);
    std::rewind(capture_file);
    std::string text;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, capture_file)) > 0) text.append(chunk, n);
    std::fclose(capture_file);
    capture_file = nullptr;
    out_stream = stdout;
    return text;
}

run_result run_text(std::string_view source) {
    begin_capture();
    // The status is taken first because end_capture may read the trace only once the run is over.
    const int status = run_source(file_holding(source), "source.c");
    return {end_capture(), status};
}

int run_text_to(std::string_view source, std::FILE* stream) {
    out_used = 0;
    out_stream = stream;
    const int status = run_source(file_holding(source), "source.c");
    out_stream = stdout;
    return status;
}

void start_scanning(std::string_view source) {
    begin_capture();
    // Closes the source of the previous scan before its handle is overwritten.
    if (source_file != nullptr) std::fclose(source_file);
    source_file = file_holding(source);
    source_name = "source.c";
    start_run();
}

scan_result scan_text(std::string_view source) {
    scan_result result{{}, {}, {}, 0, 0};
    try {
        start_scanning(source);
        // The bound ends the loop even if the end of the input is never reported.
        for (int i = 0; i < 10000; ++i) {
            current_token = next_token();
            result.codes.push_back(current_token);
            result.texts.emplace_back(token_text.data());
            if (current_token == token_end_of_file) break;
        }
    } catch (const fatal_stop&) {
        // Tokens gathered before the stop stay in the result.
        result.status = 1;
    }
    // Read after the try block, so a stopped scan reports the line it reached too.
    result.line_number = line_number;
    result.out = end_capture();
    return result;
}
