#pragma once
// Cuts a program file into statements, in reading order, by the first token of each and the
// keyword table.

#include "Components/Text/LomarOp/StatementReader.h"

#include <memory>
#include <string>

namespace lomarop {

class ProgramInput;
class Statement;

class Parser {
public:
    explicit Parser(ProgramInput& input) : m_input(input), m_reader(input) {}

    // The next statement, or none at the end of the input or when the input has failed.
    std::unique_ptr<Statement> Get();

private:
    std::unique_ptr<Statement> FromToken(Token token);
    std::unique_ptr<Statement> FromIdentifier(std::string& text);
    std::unique_ptr<Statement> FromLocal(std::string& text);

    ProgramInput& m_input;
    StatementReader m_reader;
};

} // namespace lomarop
