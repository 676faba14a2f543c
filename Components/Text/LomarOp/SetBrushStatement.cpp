#include "Components/Text/LomarOp/SetBrushStatement.h"

#include "Components/Text/LomarOp/MirrorPlane.h"
#include "Platform/Text/NumberText.h"

#include <string>

namespace lomarop {

void SetBrushStatement::Mirror(const MirrorRun& run)
{
    const std::size_t valueAt = Body().FindOptionValue(run.plane == kPlaneYZ ? "X" : "Y");
    if (valueAt == StatementText::npos)
        return;
    double position = 0.0;
    int length = 0;
    const std::string value = Body().ValueAt(valueAt);
    // A trigger position that is not a plain number (a variable, an expression) cannot be mirrored
    // here: it stays as written and the run reports that it could not change it.
    if (platform::NumberText::scan(value.c_str(), "%lf%n", &position, &length) != 1 ||
        value.find_first_not_of(" \t\n", length) != std::string::npos) {
        MarkUnchangedValue();
        return;
    }
    Body().ReplaceValueAt(valueAt, platform::NumberText::format("%G", MirroredCoordinate(position, run.offset)));
}

} // namespace lomarop
