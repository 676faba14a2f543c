#include "Components/Text/LomarOp/StatementReader.h"

#include "Components/Text/LomarOp/ProgramInput.h"
#include "Components/Text/LomarOp/Statement.h"
#include "Components/Text/LomarOp/StatementText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <array>

namespace lomarop {

namespace {

// The file header opens and closes with three percent signs.
constexpr std::string_view kHeaderFence = "%%%";

constexpr bool IsLetter(int character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// The letters, digits and underscores that go on an identifier, looked up once for every character of a program's
// words.
constexpr std::array<bool, 256> kIdentifierCharacters = [] {
    std::array<bool, 256> characters{};
    for (int character = 0; character < 256; ++character)
        characters[static_cast<std::size_t>(character)] =
            IsLetter(character) || (character >= '0' && character <= '9') || character == '_';
    return characters;
}();

// Takes the input's characters for as long as wanted answers true, a run at a time rather than one by one.
template <typename Wanted>
void SkipWhile(ProgramInput& input, Wanted wanted)
{
    for (;;) {
        const std::string_view rest = input.Rest();
        std::size_t length = 0;
        while (length < rest.size() && wanted(static_cast<unsigned char>(rest[length])))
            ++length;
        input.Skip(length);
        if (length < rest.size() || !input.More())
            return;
    }
}

} // namespace

std::string_view StatementReader::TakenSince(std::size_t start) const
{
    return m_input.Statement().substr(start);
}

// Up to the next white space or ";" outside a string; empty when the first character is itself
// white space.
Token StatementReader::ReadOther(int first, std::size_t start)
{
    if (kvtext::AsciiText::IsWhiteSpace(first)) {
        m_input.Unget();
        return {TokenKind::Other, {}};
    }
    bool inString = false;
    for (int character = first;; character = m_input.Get()) {
        inString = character == '"' ? !inString : inString;
        const int next = m_input.Peek();
        if (next == ProgramInput::kEnd || next == '\n')
            break;
        if (!inString && (kvtext::AsciiText::IsWhiteSpace(next) || next == ';'))
            break;
    }
    return {TokenKind::Other, TakenSince(start)};
}

// A token inside a statement: white space the token rules do not name (vertical tab, form feed, a
// CR without LF) is taken as a blank, so that the reader always moves on.
Token StatementReader::NextTokenInStatement()
{
    const Token token = NextToken();
    if (token.kind != TokenKind::Other || !token.text.empty())
        return token;
    const std::size_t start = m_input.Statement().size();
    m_input.Get();
    return {TokenKind::Blank, TakenSince(start)};
}

Token StatementReader::NextToken()
{
    const std::size_t start = m_input.Statement().size();
    const int character = m_input.Get();
    switch (character) {
    case ProgramInput::kEnd:
        return {TokenKind::End, {}};
    case ' ':
    case '\t':
    case '\n':
        return {TokenKind::Blank, TakenSince(start)};
    case '!':
        return {TokenKind::CommentStart, TakenSince(start)};
    case '%':
        return {TokenKind::Percent, TakenSince(start)};
    case ';':
        return {TokenKind::Semicolon, TakenSince(start)};
    case '<':
        return {TokenKind::Less, TakenSince(start)};
    case '>':
        return {TokenKind::Greater, TakenSince(start)};
    default:
        if (!IsLetter(character))
            return ReadOther(character, start);
        SkipWhile(m_input, [](int next) { return kIdentifierCharacters[static_cast<std::size_t>(next)]; });
        return {TokenKind::Identifier, TakenSince(start)};
    }
}

void StatementReader::SyntaxError(Statement& statement, std::string_view message)
{
    statement.MarkSyntaxError(m_input.Statement().substr(m_textStart), message);
    const std::size_t errorAt = m_input.Statement().size();
    SkipPast(';');
    statement.AppendAfterError(TakenSince(errorAt));
}

bool StatementReader::SkipPast(char last)
{
    std::size_t searched = 0;
    for (;;) {
        const std::string_view rest = m_input.Rest();
        if (const std::size_t found = rest.find(last, searched); found != std::string_view::npos) {
            m_input.Skip(found + 1);
            return true;
        }
        searched = rest.size();
        if (!m_input.More()) {
            m_input.Skip(m_input.Rest().size());
            return false;
        }
    }
}

void StatementReader::CharactersUpTo(Statement& statement, char last, std::string_view message)
{
    if (!SkipPast(last))
        SyntaxError(statement, message);
}

// As CharactersUpTo, but the last character does not count inside a string literal or a comment,
// each of which ends at the end of its line at the latest.
void StatementReader::CodeUpTo(Statement& statement, char last, std::string_view message)
{
    std::string_view rest = m_input.Rest();
    // Most statements hold no string and no comment before their end: three searches then take the place
    // of a look at every character.
    if (const std::size_t end = rest.find(last); end != std::string_view::npos) {
        const std::string_view code = rest.substr(0, end);
        if (code.find('"') == std::string_view::npos && code.find('!') == std::string_view::npos) {
            m_input.Skip(end + 1);
            return;
        }
    }
    char closing = '\0';
    for (std::size_t index = 0;; ++index) {
        if (index == rest.size()) {
            const bool more = m_input.More();
            rest = m_input.Rest();
            if (!more)
                break;
        }
        const char character = rest[index];
        if (closing != '\0') {
            if (character == closing || character == '\n')
                closing = '\0';
        } else if (character == '"') {
            closing = '"';
        } else if (character == '!') {
            closing = '\n';
        } else if (character == last) {
            m_input.Skip(index + 1);
            return;
        }
    }
    m_input.Skip(rest.size());
    SyntaxError(statement, message);
}

void StatementReader::TokensUpTo(Statement& statement, std::initializer_list<std::string_view> lastTokens,
                                 std::string_view message)
{
    for (Token token = NextTokenInStatement(); token.kind != TokenKind::End; token = NextTokenInStatement()) {
        for (const std::string_view last : lastTokens)
            if (kvtext::AsciiText::EqualNoCase(token.text, last))
                return;
    }
    SyntaxError(statement, message);
}

void StatementReader::ReadFileHeader(Statement& statement)
{
    for (int opening = 0; opening < 2; ++opening) {
        if (m_input.Get() != '%') {
            SyntaxError(statement, "Start of file header expected");
            return;
        }
    }
    for (int character = m_input.Get(); character != ProgramInput::kEnd; character = m_input.Get()) {
        if (m_input.Statement().ends_with(kHeaderFence))
            return;
    }
    SyntaxError(statement, "End of file header not found");
}

// The token after the keyword, then a name.
bool StatementReader::ReadName(Statement& statement)
{
    NextToken();
    if (NextToken().kind == TokenKind::Identifier)
        return true;
    SyntaxError(statement, "Identifier expected");
    return false;
}

void StatementReader::ReadModule(Statement& statement)
{
    if (!ReadName(statement))
        return;
    if (kvtext::AsciiText::IsWhiteSpace(m_input.Peek()))
        NextToken();
    if (m_input.Peek() == '(')
        CharactersUpTo(statement, ')', "End of module header not found");
}

void StatementReader::ReadTest(Statement& statement)
{
    for (Token token = NextTokenInStatement(); token.kind != TokenKind::End; token = NextTokenInStatement()) {
        if (kvtext::AsciiText::EqualNoCase(token.text, "ENDTEST"))
            return;
        if (kvtext::AsciiText::EqualNoCase(token.text, "CASE") || kvtext::AsciiText::EqualNoCase(token.text, "DEFAULT")) {
            CodeUpTo(statement, ':', "':' expected");
            return;
        }
    }
    SyntaxError(statement, "CASE, DEFAULT or ENDTEST expected");
}

void StatementReader::SkipBlanks()
{
    SkipWhile(m_input, [](int character) { return kvtext::AsciiText::IsWhiteSpace(character); });
}

void StatementReader::Read(Statement& statement, std::size_t textStart)
{
    m_textStart = textStart;
    ReadRest(statement);
    // Views of the input taken once it has read all it reads for the statement.
    const std::string_view taken = m_input.Statement();
    statement.SetLeadingBlanks(taken.substr(0, textStart));
    // A statement with a syntax error holds its text already, the marker inside.
    if (!statement.HasError())
        statement.SetRead(taken.substr(textStart));
}

void StatementReader::ReadRest(Statement& statement)
{
    switch (statement.Kind()) {
    case StatementKind::Comment:
        return CharactersUpTo(statement, '\n', "Newline expected");
    case StatementKind::FileHeader:
        return ReadFileHeader(statement);
    case StatementKind::Placeholder:
        return CharactersUpTo(statement, '>', "'>' not found");
    case StatementKind::Blank:
        return SkipBlanks();
    case StatementKind::Module:
        return ReadModule(statement);
    case StatementKind::Record:
        return TokensUpTo(statement, {"ENDRECORD"}, "End of record not found");
    case StatementKind::Declaration:
        return CodeUpTo(statement, ';', "';' not found");
    case StatementKind::Proc:
        return CharactersUpTo(statement, ')', "End of procedure header not found");
    case StatementKind::Func:
        return CharactersUpTo(statement, ')', "End of function header not found");
    case StatementKind::Trap:
        ReadName(statement);
        return;
    case StatementKind::For:
    case StatementKind::While:
        return TokensUpTo(statement, {"DO"}, "DO not found");
    case StatementKind::If:
        return TokensUpTo(statement, {"THEN", ";"}, "THEN not found");
    case StatementKind::ElseIf:
        return TokensUpTo(statement, {"THEN"}, "THEN not found");
    case StatementKind::Test:
        return ReadTest(statement);
    case StatementKind::Case:
        return CodeUpTo(statement, ':', "':' expected");
    case StatementKind::Move:
    case StatementKind::CircleMove:
    case StatementKind::MoveAbsJ:
    case StatementKind::PaintL:
    case StatementKind::SetBrush:
    case StatementKind::Instruction:
        return CodeUpTo(statement, ';', "End of instruction not found");
    case StatementKind::UnknownToken:
        return SyntaxError(statement, "Unknown token");
    case StatementKind::Keyword:
    case StatementKind::Label:
    case StatementKind::RawText:
        return;
    }
}

} // namespace lomarop
