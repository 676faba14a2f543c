#pragma once
// The distance edit control: a distance in mm, m, ft or in.

#include "Components/Controls/QorControls/CUnitEditControl.h"

namespace qorcontrols {

class CEditDistance : public CUnitEditControl<CEditDistance, QORCONTROLSLib::IEditDistance> {
public:
    CEditDistance();
};

} // namespace qorcontrols
