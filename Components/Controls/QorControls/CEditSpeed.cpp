/*
 * Sets up the shared control with speed units and events.
 */
#include "Components/Controls/QorControls/CEditSpeed.h"

namespace qorcontrols {

CEditSpeed::CEditSpeed() : CUnitEditControl(UnitFamily::Speed(), QORCONTROLSLib::DIID__IEditSpeedEvents) {}

} // namespace qorcontrols
