// Keyword lookup for a collected identifier. The table is in alphabetical
// order, so the keywords that share a first letter stand together: the search
// runs through that letter's stretch of the table only, in table order, and
// gives what a search of the whole table would.
#include <array>
#include <cstdint>

#include "lexer/tokens.h"

namespace {

struct keyword_stretch {
    std::uint8_t first;  // position of the first keyword with this first letter
    std::uint8_t end;    // one past the last; first == end when there is none
};

constexpr std::array<keyword_stretch, 256> make_stretches() {
    std::array<keyword_stretch, 256> stretches{};
    for (std::size_t i = keyword_table.size(); i-- > 0;) {
        keyword_stretch& s = stretches[static_cast<unsigned char>(keyword_table[i][0])];
        if (s.first == s.end) s.end = static_cast<std::uint8_t>(i + 1);
        s.first = static_cast<std::uint8_t>(i);
    }
    return stretches;
}

constexpr bool table_is_grouped_by_first_letter() {
    for (std::size_t i = 1; i < keyword_table.size(); ++i)
        if (keyword_table[i][0] < keyword_table[i - 1][0]) return false;
    return true;
}
static_assert(table_is_grouped_by_first_letter());

constexpr std::array<keyword_stretch, 256> keyword_stretches = make_stretches();
static_assert(keyword_stretches['d'].first == 5 && keyword_stretches['d'].end == 8);
static_assert(keyword_stretches['w'].first == 27 && keyword_stretches['w'].end == 28);
static_assert(keyword_stretches['x'].first == keyword_stretches['x'].end);

// Most names are no keyword: the lengths are compared before any character.
bool same_text(std::string_view keyword, std::string_view text) {
    if (keyword.size() != text.size()) return false;
    for (std::size_t i = 1; i < text.size(); ++i)  // the first letters are equal already
        if (keyword[i] != text[i]) return false;
    return true;
}

}  // namespace

int lookup_keyword(std::string_view text) {
    if (text.empty()) return token_identifier;
    const keyword_stretch s = keyword_stretches[static_cast<unsigned char>(text[0])];
    for (int i = s.first; i < s.end; ++i)
        if (same_text(keyword_table[i], text)) return token_first_keyword + i;
    return token_identifier;
}
