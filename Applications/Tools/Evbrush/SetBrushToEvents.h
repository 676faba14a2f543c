#pragma once
// Convert to Event: each SetBrush that changes the brush at an X, Y or Z position becomes an event of the
// next PaintL of its routine and is removed. The walk runs backwards, so the SetBrush nearest a PaintL takes
// its lowest free event place; the first instruction of a routine is never examined.

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

#include "Platform/Com/ComPtr.h"

namespace evbrush {

class ProgramWalk;

class SetBrushToEvents {
public:
    static void convert(ProgramWalk& program);
    // True when a SetBrush stands where convert looks for one.
    static bool hasCandidate(ProgramWalk& program);

private:
    static void convertRoutine(TORVOLOMARLib::IRoutine& routine);
    // True when brush became an event of paint (and is to be removed).
    static bool attach(TORVOCOATIXLib::ISetBrush& brush, TORVOCOATIXLib::IPaintL& paint);
    static bool isConvertible(TORVOCOATIXLib::ISetBrush& brush);
};

} // namespace evbrush
