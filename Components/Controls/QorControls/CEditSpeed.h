#pragma once
// The speed edit control: a speed in mm/sec, m/sec, m/min or ft/min.

#include "Components/Controls/QorControls/CUnitEditControl.h"

namespace qorcontrols {

class CEditSpeed : public CUnitEditControl<CEditSpeed, QORCONTROLSLib::IEditSpeed> {
public:
    CEditSpeed();
};

} // namespace qorcontrols
