// Keyword lookup for a collected identifier. A name whose first character
// and length no keyword has is no keyword; otherwise a perfect hash of the
// first character, the last and the length picks one slot of a 64-slot
// table, which holds at most one keyword, so a name is compared with one
// keyword at most. The table is built from keyword_table at compile time, and
// the build fails if two keywords would share a slot. The code found is the
// one a search of the whole table in its order gives, as no keyword appears
// twice.
#include <array>
#include <cstddef>
#include <cstdint>

#include "lexer/tokens.h"

namespace {

constexpr std::size_t slot_count = 64;

constexpr std::size_t keyword_slot(unsigned char first, unsigned char last, std::size_t length) {
    return (first + 3u * last + 13u * length) % slot_count;
}

struct keyword_slot_entry {
    std::uint8_t length;  // 0: no keyword hashes here
    std::uint8_t code;    // the keyword's token code
};

constexpr std::array<keyword_slot_entry, slot_count> make_slots() {
    std::array<keyword_slot_entry, slot_count> slots{};
    for (std::size_t i = 0; i < keyword_table.size(); ++i) {
        const std::string_view word = keyword_table[i];
        keyword_slot_entry& slot = slots[keyword_slot(static_cast<unsigned char>(word.front()),
                                                      static_cast<unsigned char>(word.back()), word.size())];
        slot.length = static_cast<std::uint8_t>(word.size());
        slot.code = static_cast<std::uint8_t>(token_first_keyword + i);
    }
    return slots;
}
constexpr std::array<keyword_slot_entry, slot_count> keyword_slots = make_slots();

// Every keyword owns its slot: none was overwritten by another.
constexpr bool hash_is_perfect() {
    for (std::size_t i = 0; i < keyword_table.size(); ++i) {
        const std::string_view word = keyword_table[i];
        const keyword_slot_entry slot = keyword_slots[keyword_slot(static_cast<unsigned char>(word.front()),
                                                                   static_cast<unsigned char>(word.back()),
                                                                   word.size())];
        if (slot.code != token_first_keyword + i || slot.length != word.size()) return false;
    }
    return true;
}
static_assert(hash_is_perfect());

constexpr std::size_t longest_keyword() {
    std::size_t n = 0;
    for (const std::string_view word : keyword_table) n = word.size() > n ? word.size() : n;
    return n;
}
static_assert(longest_keyword() == 8);

// For each first character, a bit for each length of keyword that starts
// with it: most names, those of one character above all, are told apart
// from every keyword by this alone.
constexpr std::array<std::uint16_t, 256> make_length_masks() {
    std::array<std::uint16_t, 256> masks{};
    for (const std::string_view word : keyword_table)
        masks[static_cast<unsigned char>(word.front())] |= static_cast<std::uint16_t>(1u << word.size());
    return masks;
}
constexpr std::array<std::uint16_t, 256> keyword_length_masks = make_length_masks();
static_assert(keyword_length_masks['d'] == ((1u << 2) | (1u << 6) | (1u << 7)));

}  // namespace

int lookup_keyword(std::string_view text) {
    const std::size_t n = text.size();
    if (n == 0 || n > longest_keyword()) return token_identifier;
    if ((keyword_length_masks[static_cast<unsigned char>(text[0])] >> n & 1u) == 0) return token_identifier;
    const keyword_slot_entry slot = keyword_slots[keyword_slot(static_cast<unsigned char>(text[0]),
                                                               static_cast<unsigned char>(text[n - 1]), n)];
    // Most names are no keyword: an empty slot or another length ends it.
    if (slot.length != n) return token_identifier;
    const std::string_view word = keyword_table[slot.code - token_first_keyword];
    for (std::size_t i = 0; i < n; ++i)
        if (word[i] != text[i]) return token_identifier;
    return slot.code;
}
