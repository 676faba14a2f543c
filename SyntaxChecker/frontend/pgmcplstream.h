#pragma once

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmcpllog.h"
#include "SyntaxChecker/pgmtask.h"

#include <string>

// A compile stream as the front end sees it: the source being cut into tokens, the parse in progress and the
// log that both report to.

namespace vq7 {

// Longest identifier or place holder kept; longer texts are cut and reported.
constexpr int PGMCPL_NAME_LENGTH = 16;
// The parse stack holds entries 1..63.
constexpr int PGMCPL_STACK_ENTRIES = 63;

// One token (text, number or string value, comment text) and its position, lines and columns from 1.
struct PGM_TOKEN {
    int code = 0;
    int line = 0;
    int column = 0;
    int messageLine = 0;
    int messageColumn = 0;
    std::string text;        // identifier, place holder or comment text; the token as written otherwise
    float value = 0;         // num literal, txid or aggregate
    PGM_STRVAL stringValue{}; // string literal
};

// Makes a token what a fresh one is, in place (the lexer does it for every token): a field added to the token must
// be cleared here too.
inline void pgmcpl_token_clear(PGM_TOKEN* token)
{
    token->code = 0;
    token->line = 0;
    token->column = 0;
    token->messageLine = 0;
    token->messageColumn = 0;
    token->text.clear();
    token->value = 0;
    token->stringValue = PGM_STRVAL{};
}

// The scanner of one open source: the start token, a blank, then the file or text.
struct PGMCPL_SCANNER {
    std::string source;
    size_t position = 0;
    size_t startTokenLength = 0; // start token and its blank: taken off the columns of the first line
    int line = 1;
    size_t lineStart = 0;
    bool headerOnly = false;
    int tokenCount = 0;
    int headerState = 0;
    bool headerEnded = false;
    bool encoded = false;        // an encoded program file
    bool viewlessModule = false; // inside a NOVIEW module of an encoded file: comments are dropped
};

// Called for every reduction of a rule with an action (one that does not only hand on the value of its one
// nonterminal) with the rule number, the stack height after the right side was taken off and the value stack; the
// left side's value goes into entry height + 1. The entry of a terminal holds its token; a nonterminal's entry holds
// no token to read.
using PGMCPL_REDUCE_FN = void (*)(void* context, int rule, int height, PGM_TOKEN* values);

struct PGMCPL_STREAM {
    PGM_TASK* task = nullptr;
    int language = 1;
    int warnLanguage = 0;
    bool dropComments = false;

    bool stopped = false;
    bool memoryFull = false;
    bool closeError = false;
    PGM_CPLLOG log;

    PGMCPL_SCANNER scanner;
    int parseHeight = 0;
    PGMCPL_REDUCE_FN reduce = nullptr;
    void* reduceContext = nullptr;
};

} // namespace vq7
