// The playground's way into the core: one call runs the whole of mirel (no
// views) or of mirel-explain (with views) on the bytes the page hands over,
// and leaves the trace in memory for the page to copy out, with the origin
// of each of its lines. The facts the page shows (the token table, the
// keywords, the precedence functions, the view bits) come from here once.
//
// The views of a large file would be far more text than the page can hold,
// and it shows only those of a few lines at a time: a run may name a range
// of source lines, and the views of other lines are never printed. mirel's
// own lines are always kept.
#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/run.h"
#include "explain/views.h"
#include "expr/expression.h"
#include "lexer/reader.h"
#include "lexer/tokens.h"
#include "output/observe.h"
#include "output/report.h"
#include "output/routines.h"
#include "symbols/symbol_table.h"

namespace {

std::vector<char> trace;  // the last run's output, kept until the next run

// The fields of a line's origin (explain/views.h) as the page gets them:
// origin_field_count numbers a line, field i named origin_names[i]. The
// names and their places go to the page with the facts; web/model.js reads
// the numbers by those names alone.
// ORDER ORIGIN: origin_field and origin_names move together.
enum origin_field { field_view, field_line, field_first_line, field_from, field_to, field_code, field_kind,
                    origin_field_count };
constexpr std::array<std::string_view, origin_field_count> origin_names = {
    "view", "line", "firstLine", "from", "to", "code", "kind",
};
static_assert(origin_names[field_first_line] == "firstLine" && origin_names[field_kind] == "kind");

std::vector<int> origins;  // origin_field_count numbers for each line of the last run's output, in its order
std::vector<int> left_out;  // the view lines the last run left out, by source line (index 0 unused)

void count_left_out() {
    const auto line = static_cast<std::size_t>(line_number);
    if (line >= left_out.size()) left_out.resize(line + 1, 0);
    ++left_out[line];
}

void record_origin(const line_origin& origin) {
    // every field of line_origin, by name: a field added there fails to
    // compile here until it has a place of its own
    const auto& [view, line, first_line, from, to, code, kind] = origin;
    std::array<int, origin_field_count> fields{};
    fields[field_view] = static_cast<int>(view);
    fields[field_line] = static_cast<int>(line);
    fields[field_first_line] = static_cast<int>(first_line);
    fields[field_from] = from;
    fields[field_to] = to;
    fields[field_code] = code;
    fields[field_kind] = kind;
    origins.insert(origins.end(), fields.begin(), fields.end());
}

// The kinds of mirel's trace lines (output/observe.h) by the names the
// page gives them.
constexpr std::array<std::pair<std::string_view, int>, trace_kind_count - 1> trace_kinds = {{
    {"symbolAdded", trace_symbol_added},
    {"scopeOpened", trace_scope_opened},
    {"scopeClosed", trace_scope_closed},
    {"diagnostic", trace_diagnostic},
    {"fatal", trace_fatal},
    {"endOfFile", trace_end_of_file},
    {"lineTooLong", trace_line_too_long},
    {"readFailed", trace_read_failed},
    {"notOpened", trace_not_opened},
}};
// each kind once, in its order
constexpr bool kinds_in_order() {
    for (std::size_t i = 0; i < trace_kinds.size(); ++i)
        if (trace_kinds[i].second != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(kinds_in_order());

void put_json_string(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') json += '\\';
        json += c;
    }
    json += '"';
}

template <typename List>
void put_json_strings(std::string& json, const char* key, const List& list) {
    json += '"';
    json += key;
    json += "\":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) json += ',';
        put_json_string(json, list[i]);
    }
    json += "],";
}

void put_json_number(std::string& json, const char* key, long long value) {
    json += '"';
    json += key;
    json += "\":";
    json += std::to_string(value);
    json += ',';
}

ssize_t write_trace(void*, const char* bytes, std::size_t n) {
    trace.insert(trace.end(), bytes, bytes + n);
    return static_cast<ssize_t>(n);
}

ssize_t read_nothing(void*, char*, std::size_t) { return 0; }

}  // namespace

extern "C" {

// Runs the core on size bytes at source with the views in the set views
// (explain/views.h; 0 for mirel's own trace). With first_line <= last_line,
// only the view lines of source lines first_line to last_line are kept.
// Returns the exit status; the output is at mirel_output().
EMSCRIPTEN_KEEPALIVE int mirel_run(const unsigned char* source, std::size_t size, unsigned views,
                                   double first_line, double last_line) {
    trace.clear();
    origins.clear();
    left_out.clear();
    note_line_origin = record_origin;
    note_view_left_out = count_left_out;
    shown_views = views;
    const bool ranged = first_line <= last_line;
    first_viewed_line = ranged ? static_cast<long long>(first_line) : 0;
    last_viewed_line = ranged ? static_cast<long long>(last_line) : std::numeric_limits<long long>::max();

    std::FILE* sink = fopencookie(nullptr, "w", {nullptr, write_trace, nullptr, nullptr});
    // fmemopen refuses an empty buffer: the empty file is a stream that reads nothing.
    std::FILE* input = size > 0
        ? fmemopen(const_cast<unsigned char*>(source), size, "rb")
        : fopencookie(nullptr, "rb", {read_nothing, nullptr, nullptr, nullptr});
    if (sink == nullptr || input == nullptr) std::abort();
    out_stream = sink;
    const int status = run_source(input, "input.c");
    std::fclose(sink);
    out_stream = stdout;
    return status;
}

EMSCRIPTEN_KEEPALIVE const char* mirel_output() { return trace.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t mirel_output_size() { return trace.size(); }
EMSCRIPTEN_KEEPALIVE const int* mirel_origins() { return origins.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t mirel_origins_size() { return origins.size(); }
// The view lines of the views asked for that the range left out, by source
// line (entry 0 unused): a run with a range that holds no line counts all
// of them and prints mirel's trace alone.
EMSCRIPTEN_KEEPALIVE const int* mirel_left_out() { return left_out.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t mirel_left_out_size() { return left_out.size(); }

// The buffer the page copies a source into before a run.
EMSCRIPTEN_KEEPALIVE unsigned char* mirel_source_buffer(std::size_t size) {
    static std::vector<unsigned char> source;
    source.resize(size + 1);
    return source.data();
}

// The core's facts for the page, as one JSON object: the token table (codes,
// display names, source forms, the precedence functions f and g), the
// keywords, the codes of the end of file and of an illegal character, the
// view bits, the names of the parser's routines the calls view prints, the
// codes the expressions' trees are built by, the mark of a view line, the
// fields of a line's origin, the kinds of trace lines and the reader's
// limits (the characters a read stores, the bytes the scanner may stand on,
// the bytes read at once); and the scanner's rules that the stepper
// explains (the codes after which a '-' is binary, the pairs, the codes it
// names), how a read ends, the byte that ends the input and the frame
// offsets.
EMSCRIPTEN_KEEPALIVE const char* mirel_facts() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    json = "{";
    put_json_number(json, "codeCount", token_code_count);
    put_json_number(json, "endOfFile", token_end_of_file);
    put_json_number(json, "illegal", token_illegal);
    put_json_number(json, "firstKeyword", token_first_keyword);
    put_json_strings(json, "names", token_display_names);
    put_json_strings(json, "forms", token_source_forms);
    put_json_strings(json, "keywords", keyword_table);
    std::array<std::string_view, token_code_count> view_names;
    for (int code = 0; code < token_code_count; ++code) view_names[static_cast<std::size_t>(code)] = token_view_name(code);
    put_json_strings(json, "viewNames", view_names);
    json += "\"f\":[";
    for (int code = 0; code < token_code_count; ++code) json += (code ? "," : "") + std::to_string(stack_precedence(code));
    json += "],\"g\":[";
    for (int code = 0; code < token_code_count; ++code) json += (code ? "," : "") + std::to_string(input_precedence(code));
    json += "],\"binaryMinusAfter\":[";
    bool first = true;
    for (int code = 0; code < token_code_count; ++code)
        if (minus_is_binary_after(code)) { json += (first ? "" : ",") + std::to_string(code); first = false; }
    json += "],\"pairs\":[";
    for (std::size_t i = 0; i < token_pairs.size(); ++i) {
        const token_pair& pair = token_pairs[i];
        json += i > 0 ? ",{\"first\":" : "{\"first\":";
        put_json_string(json, std::string_view(&pair.first, 1));
        json += ",\"second\":";
        put_json_string(json, std::string_view(&pair.second, 1));
        json += ",\"with\":" + std::to_string(pair.with) + ",\"without\":" + std::to_string(pair.without) + "}";
    }
    json += "],\"codes\":{";
    json += "\"nothing\":" + std::to_string(token_nothing) + ",\"identifier\":" + std::to_string(token_identifier) +
            ",\"integer\":" + std::to_string(token_integer) + ",\"string\":" + std::to_string(token_string) +
            ",\"comment\":" + std::to_string(token_comment) + ",\"negative\":" + std::to_string(token_negative) +
            ",\"binaryNegative\":" + std::to_string(token_binary_negative) +
            ",\"leftParen\":" + std::to_string(token_left_paren) +
            ",\"rightParen\":" + std::to_string(token_right_paren) + ",\"comma\":" + std::to_string(token_comma) +
            ",\"semicolon\":" + std::to_string(token_semicolon) + "},";
    put_json_number(json, "ctrlZ", ctrl_z);
    json += "\"readEndings\":{\"newline\":" + std::to_string(read_newline) +
            ",\"crLf\":" + std::to_string(read_cr_lf) + ",\"full\":" + std::to_string(read_full) +
            ",\"ctrlZ\":" + std::to_string(read_ctrl_z) + ",\"end\":" + std::to_string(read_end) + "},";
    json += "\"offsets\":{\"firstVariable\":" + std::to_string(first_variable_offset) +
            ",\"firstParameter\":" + std::to_string(first_parameter_offset) +
            ",\"step\":" + std::to_string(offset_step) + "},";
    json += "\"views\":{";
    json += "\"reads\":" + std::to_string(view_reads) + ",\"tokens\":" + std::to_string(view_tokens) +
            ",\"steps\":" + std::to_string(view_steps) + ",\"calls\":" + std::to_string(view_calls) +
            ",\"tree\":" + std::to_string(view_tree) + "},";
    put_json_strings(json, "routines", routine_names);
    put_json_strings(json, "routineGrammars", routine_grammars);
    // by caller's name, "" for the top-level loop
    json += "\"routineCallees\":{\"\":[";
    put_json_string(json, routine_names[routine_external_declaration]);
    json += "]";
    for (int caller = 0; caller < routine_count; ++caller) {
        json += ',';
        put_json_string(json, routine_names[static_cast<std::size_t>(caller)]);
        json += ":[";
        bool first_callee = true;
        for (const int callee : routine_callees[static_cast<std::size_t>(caller)]) {
            if (callee == routine_count) break;
            if (!first_callee) json += ',';
            put_json_string(json, routine_names[static_cast<std::size_t>(callee)]);
            first_callee = false;
        }
        json += "]";
    }
    json += "},";
    // the codes the expression's trees are built by (web/exprtree.js)
    json += "\"treeCodes\":{\"identifier\":" + std::to_string(token_identifier) +
            ",\"integer\":" + std::to_string(token_integer) + ",\"negative\":" + std::to_string(token_negative) +
            ",\"rightParen\":" + std::to_string(token_right_paren) + ",\"comma\":" + std::to_string(token_comma) + "},";
    put_json_number(json, "allViews", all_views);
    put_json_number(json, "originFields", origin_names.size());
    json += "\"origin\":{";
    for (std::size_t i = 0; i < origin_names.size(); ++i) {
        if (i > 0) json += ',';
        put_json_string(json, origin_names[i]);
        json += ':' + std::to_string(i);
    }
    json += "},\"traceKinds\":{";
    for (std::size_t i = 0; i < trace_kinds.size(); ++i) {
        if (i > 0) json += ',';
        put_json_string(json, trace_kinds[i].first);
        json += ':' + std::to_string(trace_kinds[i].second);
    }
    json += "},";
    put_json_number(json, "readLimit", line_read_limit);
    put_json_number(json, "scanRoom", line_scan_room);
    put_json_number(json, "blockSize", static_cast<long long>(input_block_size));
    json += "\"viewMark\":";
    put_json_string(json, view_line_mark);
    json += "}";
    return json.c_str();
}

}  // extern "C"
