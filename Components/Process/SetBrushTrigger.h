#pragma once
// Whether a SetBrush waits for a trigger position (\X, \Y, \Z or \CNV) instead of changing the brush at once;
// asked in that order.

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

namespace processplugin {

class SetBrushTrigger {
public:
    static bool present(TORVOCOATIXLib::ISetBrush* brush)
    {
        using TORVOCOATIXLib::ISetBrush;
        for (auto has : {&ISetBrush::get_HasX, &ISetBrush::get_HasY, &ISetBrush::get_HasZ, &ISetBrush::get_HasCNV}) {
            LONG held = 0;
            (brush->*has)(&held);
            if (held)
                return true;
        }
        return false;
    }
};

} // namespace processplugin
