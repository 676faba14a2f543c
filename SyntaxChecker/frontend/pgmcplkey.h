#pragma once

#include <string_view>

// The keywords of the controller language in the four languages that have them.

namespace vq7 {

// Lexer codes of the keywords.
constexpr int PGMCPL_FIRST_KEYWORD = 11;
constexpr int PGMCPL_LAST_KEYWORD = 82;
// Language codes: 1 English, 2 Swedish, 3 German, 4 French; every other code writes English keywords.
constexpr int PGMCPL_LANGUAGE_ENGLISH = 1;
constexpr int PGMCPL_KEYWORD_LANGUAGES = 4;

// The lexer code of an upper-case text in a language's keyword column, or 0.
int pgmcpl_keyword_code(int language, std::string_view upperText);
// The keyword text of a lexer code 11..82 in a language's column; null outside the range.
const char* pgmcpl_keyword_text(int language, int code);

} // namespace vq7
