#pragma once
// Cuts a program file into statements, in reading order, by the first token of each and the
// keyword table.

#include "Components/Text/LomarOp/Statement.h"
#include "Components/Text/LomarOp/StatementReader.h"

#include <array>
#include <memory>
#include <string_view>

namespace lomarop {

class ProgramInput;

class Parser {
public:
    explicit Parser(ProgramInput& input) : m_input(input), m_reader(input) {}

    // The next statement, or none at the end of the input or when the input has failed.
    std::unique_ptr<Statement> Get();
    // Takes back a statement its caller is done with: the next of its kind is made in it, which saves an
    // allocation or two for nearly every statement of a run.
    void Recycle(std::unique_ptr<Statement> statement);

private:
    std::unique_ptr<Statement> Make(StatementKind kind);
    std::unique_ptr<Statement> FromToken(Token token);
    std::unique_ptr<Statement> FromIdentifier(std::string_view word);
    std::unique_ptr<Statement> FromLocal();

    ProgramInput& m_input;
    StatementReader m_reader;
    std::array<std::unique_ptr<Statement>, kStatementKindCount> m_spare;
};

} // namespace lomarop
