#include "Components/Text/LomarOp/Parser.h"

#include "Components/Text/LomarOp/ProgramInput.h"
#include "Components/Text/LomarOp/Statement.h"
#include "Components/Text/LomarOp/StatementFactory.h"
#include "Shared/ProgramText/AsciiText.h"

#include <utility>


namespace lomarop {

std::unique_ptr<Statement> Parser::Get()
{
    if (m_input.HasFailed())
        return nullptr;
    std::unique_ptr<Statement> statement = FromToken(m_reader.NextToken());
    if (statement)
        m_reader.Read(*statement);
    return statement;
}

void Parser::Recycle(std::unique_ptr<Statement> statement)
{
    if (statement)
        m_spare[static_cast<std::size_t>(statement->Kind())] = std::move(statement);
}

std::unique_ptr<Statement> Parser::Make(StatementKind kind, std::string_view firstText)
{
    std::unique_ptr<Statement>& spare = m_spare[static_cast<std::size_t>(kind)];
    if (!spare)
        return StatementFactory::Create(kind, firstText);
    spare->Restart(firstText);
    return std::move(spare);
}

std::unique_ptr<Statement> Parser::FromToken(Token token)
{
    switch (token.kind) {
    case TokenKind::End:
        return nullptr;
    case TokenKind::CommentStart:
        return Make(StatementKind::Comment, token.text);
    case TokenKind::Percent: {
        const StatementKind kind = m_input.Peek() == '%' ? StatementKind::FileHeader : StatementKind::Instruction;
        return Make(kind, token.text);
    }
    case TokenKind::Less:
        return Make(StatementKind::Placeholder, token.text);
    case TokenKind::Blank:
        return Make(StatementKind::Blank, token.text);
    case TokenKind::Other:
        return Make(StatementKind::UnknownToken, token.text);
    case TokenKind::Identifier:
        return FromIdentifier(token.text);
    case TokenKind::Semicolon:
    case TokenKind::Greater:
        break;
    }
    return Make(StatementKind::RawText, token.text);
}

std::unique_ptr<Statement> Parser::FromIdentifier(std::string& text)
{
    if (kvtext::AsciiText::EqualNoCase(text, "LOCAL"))
        return FromLocal(text);
    if (const auto kind = StatementFactory::KindOfKeyword(text))
        return Make(*kind, text);
    if (m_input.Peek() != ':')
        return Make(StatementKind::Instruction, text);
    text += static_cast<char>(m_input.Get());
    const StatementKind kind = m_input.Peek() == '=' ? StatementKind::Instruction : StatementKind::Label;
    return Make(kind, text);
}

// LOCAL, at most one blank, then the keyword it stands before. Anything else is kept as raw text and
// the token after it is read again as the start of the next statement, so that nothing is lost.
std::unique_ptr<Statement> Parser::FromLocal(std::string& text)
{
    Token token = m_reader.NextToken();
    if (token.kind == TokenKind::Blank) {
        text += token.text;
        token = m_reader.NextToken();
    }
    switch (token.kind) {
    case TokenKind::Identifier: {
        text += token.text;
        const auto kind = StatementFactory::KindOfKeyword(token.text);
        const bool local = kind && StatementFactory::MayBeLocal(*kind);
        return Make(local ? *kind : StatementKind::Instruction, text);
    }
    case TokenKind::Other:
        text += token.text;
        return Make(StatementKind::UnknownToken, text);
    case TokenKind::End:
        break;
    default:
        m_input.Unget(token.text[0]);
        break;
    }
    return Make(StatementKind::RawText, text);
}

} // namespace lomarop
