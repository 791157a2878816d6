// The keyword lookup against its definition, a search of keyword_table in
// order, on every name of one to three characters: the names short programs
// are made of, and those that share a slot of the hash with the keywords of
// two and three letters.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lexer/tokens.h"

namespace {

int code_by_search(std::string_view text) {
    for (std::size_t i = 0; i < keyword_table.size(); ++i)
        if (keyword_table[i] == text) return token_first_keyword + static_cast<int>(i);
    return token_identifier;
}

TEST(KeywordLookup, EveryNameOfUpToThreeCharactersAgreesWithTheSearch) {
    const std::string first_chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string name_chars = first_chars + "0123456789_";
    int keywords = 0;
    std::string name;
    for (const char a : first_chars) {
        name.assign(1, a);
        ASSERT_EQ(lookup_keyword(name), code_by_search(name)) << name;
        for (const char b : name_chars) {
            name.assign({a, b});
            ASSERT_EQ(lookup_keyword(name), code_by_search(name)) << name;
            keywords += lookup_keyword(name) != token_identifier;
            for (const char c : name_chars) {
                name.assign({a, b, c});
                ASSERT_EQ(lookup_keyword(name), code_by_search(name)) << name;
                keywords += lookup_keyword(name) != token_identifier;
            }
        }
    }
    EXPECT_EQ(keywords, 4);  // do, if, for, int
}

}  // namespace
