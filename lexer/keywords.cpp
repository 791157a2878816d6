// Keyword lookup for a collected identifier: a linear search in table order.
#include "lexer/tokens.h"

int lookup_keyword(std::string_view text) {
    for (std::size_t i = 0; i < keyword_table.size(); ++i)
        if (keyword_table[i] == text) return token_first_keyword + static_cast<int>(i);
    return token_identifier;
}
