#pragma once

#include "SyntaxChecker/frontend/pgmcplstream.h"

#include <string>
#include <vector>

namespace vq7::testing_frontend {

struct ParseOutcome {
    int status = 0;
    int messageCount = 0;
    std::vector<std::string> log;
    std::vector<int> rules; // every reduction of a rule with an action, in order
};

// Parses a text behind a start token in a language and returns the status, the log lines and the reductions.
ParseOutcome parse_text(const std::string& startToken, const std::string& text, int language = 1,
                        bool headerOnly = false, bool isText = false);

// Parses a program file read through the program-file reader; status -1203 when the file cannot be opened.
ParseOutcome parse_file(const std::string& startToken, const std::string& path, int language = 1);

// The tokens (lexer code and token) of a text read behind no start token, and the log lines.
struct LexOutcome {
    std::vector<PGM_TOKEN> tokens;
    std::vector<std::string> log;
    bool memoryFull = false;
};
LexOutcome lex_text(const std::string& text, int language = 1, int warnLanguage = 0, bool dropComments = false,
                    PGM_HEAP* heap = nullptr);

// The tokens of a fixture file read behind a start token; given a second start token, the file is read behind the
// first as far as its header and the tokens are those of the stream reopened behind the second.
LexOutcome lex_fixture_file(const std::string& name, const std::string& startToken,
                            const std::string& reopeningStartToken = "");

std::string read_fixture(const std::string& name);

} // namespace vq7::testing_frontend
