// The reader's fast read and the scanner's 16-byte searches against what the
// byte-at-a-time rules give. The fast read takes a piece only when a read's
// worth of bytes follows it in the block, so each source runs twice: alone
// (the careful read) and followed by a comment of padding (the fast read);
// both must scan to the same tokens. The searches are checked with every
// byte value at every place of a chunk, in comments, strings and names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_process.h"
#include "lexer/tokens.h"

namespace {

std::string run_of(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// Lines of padding after a source: enough bytes that every piece before it
// is read by the fast read, scanned as one comment.
const std::string padding = "/*\n" + run_of(70, 'p') + "\n" + run_of(70, 'p') + "\n*/\n";

// The scan of source, and of source with the padding after it, less the
// padding's comment and lines (unless the input ends before the padding).
void expect_both_reads(const std::string& source, const std::vector<int>& codes,
                       const std::vector<std::string>& texts, long long lines, const std::string& out = "",
                       bool padding_read = true) {
    const scan_result careful = scan_text(source);
    EXPECT_EQ(careful.codes, codes);
    EXPECT_EQ(careful.out, out);
    EXPECT_EQ(careful.line_number, lines);
    for (std::size_t i = 0; i < texts.size() && i < careful.texts.size(); ++i) EXPECT_EQ(careful.texts[i], texts[i]);
    if (!padding_read) {
        const scan_result fast = scan_text(source + padding);
        EXPECT_EQ(fast.codes, careful.codes);
        EXPECT_EQ(fast.texts, careful.texts);
        EXPECT_EQ(fast.line_number, careful.line_number);
    } else if (out.empty()) {
        scan_result fast = scan_text(source + padding);
        ASSERT_GE(fast.codes.size(), 2u);
        // The padding's comment stands before the end of file.
        EXPECT_EQ(fast.codes[fast.codes.size() - 2], token_comment);
        fast.codes.erase(fast.codes.end() - 2);
        fast.texts.erase(fast.texts.end() - 2);
        EXPECT_EQ(fast.codes, careful.codes);
        EXPECT_EQ(fast.texts, careful.texts);
        EXPECT_EQ(fast.out, careful.out);
        EXPECT_EQ(fast.line_number, careful.line_number + 4);
    }
}

// A CR, at every place of a piece, before its LF, before another byte,
// doubled before the LF, or followed by a Ctrl-Z. Only a CR right before an
// LF is no character of its own; a lone CR is a control character, which
// drops the rest of the read.
TEST(FastRead, CarriageReturnAtEveryPlaceOfAPiece) {
    const std::vector<int> name_then_b = {token_identifier, token_identifier, token_end_of_file};
    for (int at = 1; at <= 76; ++at) {
        SCOPED_TRACE(at);
        const std::string name = run_of(at, 'a');
        {
            SCOPED_TRACE("CR LF");
            expect_both_reads(name + "\r\nb\r\n", name_then_b, {name, "b", ""}, 3);
        }
        if (at > 75) continue;  // the cases below hold a character more
        {
            SCOPED_TRACE("CR before another byte");
            expect_both_reads(name + "\rx\nb\n", name_then_b, {name, "b", ""}, 3);
        }
        {
            SCOPED_TRACE("CR CR LF");
            expect_both_reads(name + "\r\r\nb\n", name_then_b, {name, "b", ""}, 3);
        }
        {
            SCOPED_TRACE("CR then Ctrl-Z");
            expect_both_reads(name + "\r\x1a" "b\n", {token_identifier, token_end_of_file}, {name, ""}, 2, "", false);
        }
        {
            SCOPED_TRACE("CR LF after a lone CR");
            expect_both_reads(name + "\rx\r\nb\n", name_then_b, {name, "b", ""}, 3);
        }
    }
}

// A line of 77 characters and its CR LF is a read of 78 characters, 79
// bytes: the pair is one character of it, in either read.
TEST(FastRead, CrLfEndingAFullRead) {
    const std::string name = run_of(77, 'a');
    expect_both_reads(name + "\r\nb\r\n", {token_identifier, token_identifier, token_end_of_file}, {name, "b", ""},
                      3);
    // One character more, and the line does not fit.
    const scan_result r = scan_text(name + "a\r\nb\r\n" + padding);
    EXPECT_EQ(r.out, "Line 1 is longer than 77 characters.\n");
    EXPECT_EQ(r.status, 1);
}

// A comment's text is skipped sixteen bytes at a time up to the first byte
// the comment's states look at: a '*', a control character but TAB, VT and
// FF (the rest of the read is dropped), the NUL at the end of the read. Every
// byte value at each place of the first three chunks.
TEST(ChunkSearch, EveryByteAtEveryPlaceOfAComment) {
    for (int at = 0; at < 48; ++at) {
        for (int b = 1; b < 256; ++b) {
            SCOPED_TRACE(testing::Message() << "byte " << b << " after " << at);
            const char c = static_cast<char>(b);
            const std::string source = "/*" + run_of(at, 'c') + c + " */x\n*/y\n";
            const bool blank = c == '\t' || c == '\v' || c == '\f';
            // A newline ends the read, so the next one starts right after it.
            const bool refills = !blank && (b < 32 || b == 127) && b != 26 && c != '\n';
            std::vector<int> codes;
            if (b == 26)  // Ctrl-Z: the input ends inside the comment
                codes = {token_end_of_file};
            else if (at == 0 && c == '/')  // "/*/" is a whole comment
                codes = {token_comment, token_asterisk, token_division, token_identifier, token_asterisk,
                         token_division, token_identifier, token_end_of_file};
            else if (refills)
                codes = {token_comment, token_identifier, token_end_of_file};
            else
                codes = {token_comment, token_identifier, token_asterisk, token_division, token_identifier,
                         token_end_of_file};
            const scan_result r = scan_text(source + "\n");
            ASSERT_EQ(r.codes, codes);
        }
    }
}

// A comment whose '*' '/' or end of read falls at each place of a chunk.
TEST(ChunkSearch, CommentEndsAtEveryPlace) {
    for (int at = 0; at <= 72; ++at) {
        SCOPED_TRACE(at);
        const std::string text = run_of(at, 'c');
        expect_both_reads("/*" + text + "*/x\n", {token_comment, token_identifier, token_end_of_file}, {"/", "x", ""},
                          2);
        expect_both_reads("/*" + text + "\n*/x\n", {token_comment, token_identifier, token_end_of_file},
                          {"/", "x", ""}, 3);
        const scan_result r = scan_text("/*" + text);
        EXPECT_EQ(r.out, "?SYNTAX ERROR on line 1.  EOF in middle of comment.\n");
    }
}

// A string's text is taken sixteen bytes at a time up to its closing quote,
// a backslash or the NUL at the end of the read; every other byte, control
// characters included, is taken. Every byte value at each place of the
// first three chunks.
TEST(ChunkSearch, EveryByteAtEveryPlaceOfAString) {
    for (int at = 0; at < 48; ++at) {
        for (int b = 1; b < 256; ++b) {
            SCOPED_TRACE(testing::Message() << "byte " << b << " after " << at);
            const char c = static_cast<char>(b);
            const std::string head = "\"" + run_of(at, 'a');
            const scan_result r = scan_text(head + c + "z\"x\n");
            if (c == '"') {
                ASSERT_EQ(r.codes.size(), 3u);
                EXPECT_EQ(r.texts[0], head + "\"");
                EXPECT_EQ(r.codes[1], token_identifier);
            } else if (c == '\n' || b == 26) {
                // The newline is taken and the NUL after it ends the string;
                // a Ctrl-Z ends the input.
                EXPECT_EQ(r.codes, std::vector<int>{token_end_of_file});
                EXPECT_EQ(r.out, "?SYNTAX ERROR on line 1.  EOF in middle string.\n");
                EXPECT_EQ(r.texts[0], c == '\n' ? head + "\n" : head);
            } else if (c == '\r') {
                // A CR before another byte is a character of the string.
                ASSERT_EQ(r.codes, (std::vector<int>{token_string, token_identifier, token_end_of_file}));
                EXPECT_EQ(r.texts[0], head + "\rz\"");
            } else {
                // A backslash takes the 'z'; anything else is taken.
                ASSERT_EQ(r.codes, (std::vector<int>{token_string, token_identifier, token_end_of_file}));
                EXPECT_EQ(r.texts[0], head + c + "z\"");
            }
        }
    }
}

// A string whose closing quote, backslash or end of read falls at each
// place, up to the longest token: its 79 characters are all kept.
TEST(ChunkSearch, StringEndsAtEveryPlace) {
    for (int at = 0; at <= 74; ++at) {
        SCOPED_TRACE(at);
        const std::string text = "\"" + run_of(at, 's');
        expect_both_reads(text + "\"x\n", {token_string, token_identifier, token_end_of_file}, {text + "\"", "x", ""},
                          2);
        if (at <= 72)
            expect_both_reads(text + "\\\"\"x\n", {token_string, token_identifier, token_end_of_file},
                              {text + "\\\"\"", "x", ""}, 2);
        const scan_result r = scan_text(text + "\n");
        EXPECT_EQ(r.out, "?SYNTAX ERROR on line 1.  EOF in middle string.\n");
        EXPECT_EQ(r.texts[0], text + "\n");
    }
    const std::string longest = "\"" + run_of(76, 's') + "\\";
    const scan_result r = scan_text(longest);
    EXPECT_EQ(r.texts[0], longest);
    EXPECT_EQ(r.texts[0].size(), 78u);
}

// A name is looked at byte by byte over its first twelve characters and
// sixteen at a time after them: every byte value after a name of 1 to 40
// characters (letters, digits and '_' in turn) either continues it or ends
// it, as the classes say.
TEST(ChunkSearch, EveryByteAfterANameOfEveryLength) {
    const std::string name_chars = "abcXYZ_09mQ";
    for (int length = 1; length <= 40; ++length) {
        std::string name;
        for (int i = 0; i < length; ++i) name += name_chars[static_cast<std::size_t>(i) % name_chars.size()];
        name[0] = 'n';
        for (int b = 1; b < 256; ++b) {
            SCOPED_TRACE(testing::Message() << "byte " << b << " after " << length);
            const char c = static_cast<char>(b);
            const bool continues = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            const scan_result r = scan_text(name + c + " \n");
            ASSERT_FALSE(r.codes.empty());
            EXPECT_EQ(r.codes[0], token_identifier);
            EXPECT_EQ(r.texts[0], continues ? name + c : name);
        }
    }
}

// Names of every length a read holds, at the start of a line and after
// other tokens, ended by the newline or by the end of the input.
TEST(ChunkSearch, NamesOfEveryLength) {
    for (int length = 1; length <= 78; ++length) {
        SCOPED_TRACE(length);
        const std::string name = "n" + run_of(length - 1, 'm');
        if (length <= 77) expect_both_reads(name + "\nx\n", {token_identifier, token_identifier, token_end_of_file},
                                            {name, "x", ""}, 3);
        if (length <= 75) expect_both_reads("(" + name + ")\n", {token_left_paren, token_identifier,
                                            token_right_paren, token_end_of_file}, {"(", name, ")", ""}, 2);
        const scan_result r = scan_text(name);
        EXPECT_EQ(r.codes, (std::vector<int>{token_identifier, token_end_of_file}));
        EXPECT_EQ(r.texts[0], name);
    }
}

}  // namespace
