/*
 * Cuts the input into statements, one for each call of Get, until it returns null. The first
 * token, with a look at the next characters where needed, picks the kind; the reader then fills a
 * statement of that kind with the text. Statements handed back through Recycle are used again, so
 * a run need not create a new object for each one.
 */
#include "Components/Text/LomarOp/Parser.h"

#include "Components/Text/LomarOp/ProgramInput.h"
#include "Components/Text/LomarOp/Statement.h"
#include "Components/Text/LomarOp/StatementFactory.h"
#include "Shared/ProgramText/AsciiText.h"

#include <utility>


namespace lomarop {

std::unique_ptr<Statement> Parser::Get()
{
    // A failed input ends the caller's loop in the same way as the end of the file.
    if (m_input.HasFailed())
        return nullptr;
    m_input.StartStatement();
    Token token = m_reader.NextToken();
    // Where the statement proper begins within the text collected since StartStatement; it stays 0
    // when no blanks come first.
    std::size_t textStart = 0;
    if (token.kind == TokenKind::Blank) {
        m_reader.SkipBlanks();
        textStart = m_input.Statement().size();
        token = m_reader.NextToken();
        // Blanks that end the file are a statement of their own.
        if (token.kind == TokenKind::End) {
            std::unique_ptr<Statement> blanks = Make(StatementKind::Blank);
            m_reader.Read(*blanks, 0);
            return blanks;
        }
    }
    std::unique_ptr<Statement> statement = FromToken(token);
    if (statement)
        m_reader.Read(*statement, textStart);
    return statement;
}

void Parser::Recycle(std::unique_ptr<Statement> statement)
{
    // Keeps one spare for each kind, and a later one replaces it. The kind is the index, so
    // m_spare needs a slot for every StatementKind.
    if (statement)
        m_spare[static_cast<std::size_t>(statement->Kind())] = std::move(statement);
}

std::unique_ptr<Statement> Parser::Make(StatementKind kind)
{
    std::unique_ptr<Statement>& spare = m_spare[static_cast<std::size_t>(kind)];
    if (!spare)
        return StatementFactory::Create(kind, {});
    // Must come before the reuse, as the spare has already held an earlier statement.
    spare->Restart();
    // Moving empties the slot, so the same object cannot be handed out twice.
    return std::move(spare);
}

std::unique_ptr<Statement> Parser::FromToken(Token token)
{
    switch (token.kind) {
    case TokenKind::End:
        return nullptr;
    case TokenKind::CommentStart:
        return Make(StatementKind::Comment);
    case TokenKind::Percent:
        // Peek leaves the second character in the input: "%%" starts a file header, a single "%"
        // an instruction.
        return Make(m_input.Peek() == '%' ? StatementKind::FileHeader : StatementKind::Instruction);
    case TokenKind::Less:
        return Make(StatementKind::Placeholder);
    case TokenKind::Blank:
        return Make(StatementKind::Blank);
    case TokenKind::Other:
        return Make(StatementKind::UnknownToken);
    case TokenKind::Identifier:
        return FromIdentifier(token.text);
    // These end something instead of starting it; standing first, they are kept as raw text.
    case TokenKind::Semicolon:
    case TokenKind::Greater:
        break;
    }
    return Make(StatementKind::RawText);
}

std::unique_ptr<Statement> Parser::FromIdentifier(std::string_view word)
{
    if (kvtext::AsciiText::EqualNoCase(word, "LOCAL"))
        return FromLocal();
    if (const auto kind = StatementFactory::KindOfKeyword(word))
        return Make(*kind);
    // Tells "again:" from "reg1:=5": a word without a colon is an instruction, a colon alone makes
    // a label, and ":=" an assignment, which is kept as an instruction.
    if (m_input.Peek() != ':')
        return Make(StatementKind::Instruction);
    // The colon has to be taken before the character after it can be seen.
    m_input.Get();
    return Make(m_input.Peek() == '=' ? StatementKind::Instruction : StatementKind::Label);
}

// LOCAL, at most one blank, then the keyword it stands before. Anything else is kept as raw text and
// the token after it is read again as the start of the next statement, so that nothing is lost.
std::unique_ptr<Statement> Parser::FromLocal()
{
    Token token = m_reader.NextToken();
    if (token.kind == TokenKind::Blank)
        token = m_reader.NextToken();
    switch (token.kind) {
    case TokenKind::Identifier: {
        const auto kind = StatementFactory::KindOfKeyword(token.text);
        // A keyword that may not follow LOCAL gives an instruction here, not a statement of its
        // own kind.
        const bool local = kind && StatementFactory::MayBeLocal(*kind);
        return Make(local ? *kind : StatementKind::Instruction);
    }
    case TokenKind::Other:
        return Make(StatementKind::UnknownToken);
    // Nothing was read that could be put back; LOCAL itself still comes out as raw text.
    case TokenKind::End:
        break;
    default:
        m_input.Unget();
        break;
    }
    return Make(StatementKind::RawText);
}

} // namespace lomarop
