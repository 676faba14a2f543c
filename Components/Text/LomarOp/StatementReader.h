#pragma once
// Reads the rest of a statement from the program file by the rule of its kind, one character or
// token at a time.

#include <initializer_list>
#include <string>
#include <string_view>

namespace lomarop {

class ProgramInput;
class Statement;

enum class TokenKind { End, Blank, CommentStart, Percent, Semicolon, Less, Greater, Identifier, Other };

struct Token {
    TokenKind kind;
    std::string text;
};

class StatementReader {
public:
    explicit StatementReader(ProgramInput& input) : m_input(input) {}

    Token NextToken();
    void Read(Statement& statement);

private:
    Token NextTokenInStatement();
    void CharactersUpTo(Statement& statement, char last, std::string_view message);
    void CodeUpTo(Statement& statement, char last, std::string_view message);
    void TokensUpTo(Statement& statement, std::initializer_list<std::string_view> lastTokens,
                    std::string_view message);
    void ReadFileHeader(Statement& statement);
    void ReadBlank(Statement& statement);
    bool ReadName(Statement& statement);
    void ReadModule(Statement& statement);
    void ReadTest(Statement& statement);
    void SyntaxError(Statement& statement, std::string_view message);
    Token ReadIdentifier(char first);
    Token ReadOther(int first);

    ProgramInput& m_input;
};

} // namespace lomarop
