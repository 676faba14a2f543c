#pragma once

#include "SyntaxChecker/frontend/pgmcplstream.h"

#include <string>

// The lexer: cuts the source of a compile stream into tokens, turns identifiers into keywords of the stream's
// language, converts literals and reports lexical errors to the stream's log.

namespace vq7 {

// Lexer codes.
constexpr int PGMCPL_NOTHING = -1;
constexpr int PGMCPL_UNKNOWN = 0;
constexpr int PGMCPL_END_OF_TEXT_CODE = 1;
constexpr int PGMCPL_IDENTIFIER = 2;
constexpr int PGMCPL_PLACEHOLDER = 3;
constexpr int PGMCPL_NUM = 4;
constexpr int PGMCPL_STRING = 5;
constexpr int PGMCPL_COMMENT = 6;
constexpr int PGMCPL_TXID = 7;
constexpr int PGMCPL_AGGREGATE = 8;
constexpr int PGMCPL_HEADER_MARK = 100;
constexpr int PGMCPL_FIRST_HEADER_WORD = 101;
constexpr int PGMCPL_LAST_HEADER_WORD = 112;
constexpr int PGMCPL_FIRST_START_TOKEN = 138;
constexpr int PGMCPL_LAST_FIXED_CODE = 158;

// Opens a text (or the contents of a file, read by the caller) as the stream's source behind a start token.
void pgmcpl_stream_open_text(PGMCPL_STREAM* stream, const std::string& text, const char* startToken,
                             bool headerOnly, bool isText);
// Reads a program file as the stream's source; 0 when it cannot be read.
int pgmcpl_stream_open_file(PGMCPL_STREAM* stream, const std::string& path, const char* startToken,
                            bool headerOnly);
// Opens the stream's program file again from its start behind another start token, from the text it read.
void pgmcpl_stream_reopen(PGMCPL_STREAM* stream, const char* startToken, bool headerOnly);
void pgmcpl_stream_close(PGMCPL_STREAM* stream);

// The next token of the stream.
void pgmcpl_lex(PGMCPL_STREAM* stream, PGM_TOKEN* token);
// A stand-in token of a lexer code for error repair.
void pgmcpl_token_dummy(PGMCPL_STREAM* stream, int code, PGM_TOKEN* token);
// 0 when the text is exactly one token of the code followed by end of text (the token is kept), else -1.
int pgmcpl_scan_one(PGMCPL_STREAM* stream, int code, const std::string& text, PGM_TOKEN* token);

} // namespace vq7
