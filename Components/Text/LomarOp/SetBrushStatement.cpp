#include "Components/Text/LomarOp/SetBrushStatement.h"

#include "Components/Text/LomarOp/MirrorPlane.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <string>

namespace lomarop {

void SetBrushStatement::Mirror(const MirrorRun& run)
{
    const std::size_t valueAt = Body().FindOptionValue(run.plane == kPlaneYZ ? "X" : "Y");
    if (valueAt == StatementText::npos)
        return;
    double position = 0.0;
    const StatementText::Range range = Body().ValueAt(valueAt);
    const std::string_view value = Body().View(range);
    // A trigger position that is not a plain number (a variable, an expression) cannot be mirrored
    // here: it stays as written and the run reports that it could not change it.
    if (!kvtext::ProgramNumber::IsNumber(value) || kvtext::ProgramNumber::Read(value, position) == 0) {
        MarkUnchangedValue();
        return;
    }
    Body().Replace(range, kvtext::ProgramNumber::Format(MirroredCoordinate(position, run.offset), true));
}

} // namespace lomarop
