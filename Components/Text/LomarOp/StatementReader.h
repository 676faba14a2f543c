#pragma once
// Reads the rest of a statement from the program file by the rule of its kind. Nothing is copied: the reader
// moves through the input, and the statement's text is the input from where the statement started.

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace lomarop {

class ProgramInput;
class Statement;

enum class TokenKind { End, Blank, CommentStart, Percent, Semicolon, Less, Greater, Identifier, Other };

struct Token {
    TokenKind kind;
    // A view of the input, which holds until the input reads on.
    std::string_view text;
};

class StatementReader {
public:
    explicit StatementReader(ProgramInput& input) : m_input(input) {}

    Token NextToken();
    // Takes the white space that follows a blank.
    void SkipBlanks();
    // Reads the statement's rest and gives the statement its text, which starts textStart characters into what was
    // taken since the input's statement start; what comes before it are the statement's leading blanks.
    void Read(Statement& statement, std::size_t textStart);

private:
    void ReadRest(Statement& statement);
    Token NextTokenInStatement();
    // The token taken since the statement held start characters.
    std::string_view TakenSince(std::size_t start) const;
    // Takes the characters up to and including last; false, with the rest of the input taken, when there is none.
    bool SkipPast(char last);
    void CharactersUpTo(Statement& statement, char last, std::string_view message);
    void CodeUpTo(Statement& statement, char last, std::string_view message);
    void TokensUpTo(Statement& statement, std::initializer_list<std::string_view> lastTokens,
                    std::string_view message);
    void ReadFileHeader(Statement& statement);
    bool ReadName(Statement& statement);
    void ReadModule(Statement& statement);
    void ReadTest(Statement& statement);
    void SyntaxError(Statement& statement, std::string_view message);
    Token ReadOther(int first, std::size_t start);

    ProgramInput& m_input;
    std::size_t m_textStart = 0;
};

} // namespace lomarop
