/*
 * Reports, without changing the IF itself, whether a run would have changed the instruction inside
 * a one-line IF. Mirror and Apply both make a separate statement from the instruction's text, run
 * the change on that and compare its text before and after. A difference only sets the
 * unchanged-value mark, and the separate statement is dropped.
 */
#include "Components/Text/LomarOp/IfStatement.h"

#include "Components/Text/LomarOp/StatementFactory.h"

#include <algorithm>

namespace lomarop {

std::unique_ptr<Statement> IfStatement::EmbeddedInstruction() const
{
    if (HasError() || !Text().ends_with(';'))
        return nullptr;
    std::size_t position = Body().SkipBlanks(0);
    while (position < Text().size()) {
        const std::string_view word = Body().WordAt(position);
        const auto kind = StatementFactory::KindOfKeyword(word);
        if (kind && StatementFactory::ChangesValues(*kind))
            return StatementFactory::Create(*kind, Text().substr(position));
        // Steps at least one character, so that the walk ends even where no word is read.
        position = Body().SkipBlanks(position + std::max<std::size_t>(word.size(), 1));
    }
    return nullptr;
}

void IfStatement::CheckEmbeddedInstruction(const std::function<void(Statement&)>& change)
{
    const std::unique_ptr<Statement> instruction = EmbeddedInstruction();
    if (!instruction)
        return;
    // A copy, because the change may rewrite the text that the view refers to.
    const std::string before(instruction->Text());
    change(*instruction);
    if (instruction->Text() != before || instruction->HasUnchangedValue())
        MarkUnchangedValue();
}

void IfStatement::Mirror(const MirrorRun& run)
{
    CheckEmbeddedInstruction([&](Statement& instruction) { instruction.Mirror(run); });
}

void IfStatement::Apply(const Operation& operation, const Filter& filter)
{
    CheckEmbeddedInstruction([&](Statement& instruction) { instruction.Apply(operation, filter); });
}

} // namespace lomarop
