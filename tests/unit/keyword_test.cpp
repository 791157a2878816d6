// The keywords: the lookup against its definition, a search of keyword_table
// in order, and the scanner's names that are or are not keywords.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/tokens.h"
#include "scan_cases.h"

namespace {

// The code a search of the whole keyword table in its order gives.
int code_by_search(std::string_view text) {
    for (std::size_t i = 0; i < keyword_table.size(); ++i)
        if (keyword_table[i] == text) return token_first_keyword + static_cast<int>(i);
    return token_identifier;
}

// Every name of one to three characters: the names short programs are made
// of, and those that share a slot of the hash with the keywords of two and
// three letters.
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

// Every name one character away from a keyword (each character replaced by
// each letter, digit and '_'), and every prefix and one-character extension
// of a keyword: the lookup by first letter gives what the whole table gives.
TEST(KeywordLookup, NamesNearEveryKeywordMatchTheSearch) {
    const std::string name_chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    std::vector<std::string> names;
    for (const std::string_view keyword : keyword_table) {
        const std::string word(keyword);
        for (std::size_t at = 0; at < word.size(); ++at) {
            for (const char c : name_chars) {
                if (at == 0 && !std::isalpha(static_cast<unsigned char>(c))) continue;
                std::string near = word;
                near[at] = c;
                names.push_back(near);
            }
            names.push_back(word.substr(0, at));
        }
        for (const char c : name_chars) names.push_back(word + c);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lookup_keyword(name), code_by_search(name));
    }
}

// The keyword at position i of the table scans to code 28 + i: every code in
// table order, then the end of file.
std::vector<int> keyword_codes_then_end() {
    std::vector<int> codes;
    for (std::size_t i = 0; i < keyword_table.size(); ++i)
        codes.push_back(token_first_keyword + static_cast<int>(i));
    codes.push_back(token_end_of_file);
    return codes;
}

const scan_case keyword_cases[] = {
    {"all_in_table_order",
     "auto break case char continue default do\n"
     "double else enum extern float for goto\n"
     "if int long register return short sizeof\n"
     "static struct switch typedef union unsigned while\n",
     keyword_codes_then_end(), 5},
    {"capitalised", "Int INT iNt While", {token_identifier, token_identifier, token_identifier,
     token_identifier, token_end_of_file}, 1},
    {"longer_than_a_keyword", "whilex while1 while_ int_ autos", {token_identifier, token_identifier,
     token_identifier, token_identifier, token_identifier, token_end_of_file}, 1, "", {"whilex", "while1",
     "while_", "int_", "autos", ""}},
    {"prefix_of_a_keyword", "in whil d doubl", {token_identifier, token_identifier, token_identifier,
     token_identifier, token_end_of_file}, 1},
    {"not_in_table", "signed void volatile const", {token_identifier, token_identifier, token_identifier,
     token_identifier, token_end_of_file}, 1},
    {"glued_to_punctuation", "if(x)int;", {token_if, token_left_paren, token_identifier, token_right_paren,
     token_int, token_semicolon, token_end_of_file}, 1},
    // One letter from "case", and the only keyword with 'b': the stretch of 'b' ends before 'c'.
    {"one_letter_from_a_keyword", "int base;", {token_int, token_identifier, token_semicolon,
     token_end_of_file}, 1, "", {"int", "base", ";", ""}},
};
INSTANTIATE_TEST_SUITE_P(Keywords, Scan, testing::ValuesIn(keyword_cases), case_name);

}  // namespace
