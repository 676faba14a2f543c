/*
 * Rewrites a robtarget written inline as an instruction's argument: the argument's range is
 * located, read into a target, changed, and written back over the same range. Derived statements
 * ask PassesInline first, as the two argument methods do not consult the filter. An argument that
 * does not read as a robtarget is left as written.
 */
#include "Components/Text/LomarOp/InstructionStatement.h"

#include "Components/Text/LomarOp/Filter.h"
#include "Components/Text/LomarOp/Operation.h"
#include "Components/Text/LomarOp/robtarget.h"

namespace lomarop {

namespace {

constexpr int kConstStorage = 2;

} // namespace

bool InstructionStatement::PassesInline(const Filter& filter, std::string_view type)
{
    return filter.Passes(kInlineValue, kConstStorage, type, "");
}

void InstructionStatement::MirrorTargetArgument(int number, const MirrorRun& run)
{
    const StatementText::Range value = Body().BracketedArgumentValue(number);
    robtarget target;
    if (!target.FromText(Body().View(value)))
        return;
    target.Mirror(run.plane, run.offset, run.settings);
    Body().ReplaceWith(value, target);
}

void InstructionStatement::ApplyToTargetArgument(int number, const Operation& operation)
{
    const StatementText::Range value = Body().BracketedArgumentValue(number);
    robtarget target;
    if (!target.FromText(Body().View(value)))
        return;
    if (!operation.ApplyTo(target)) {
        // The old text stays, and the mark turns the result of the whole run into 0.
        MarkUnchangedValue();
        return;
    }
    Body().ReplaceWith(value, target);
}

} // namespace lomarop
