/*
 * Sets up the shared control with distance units and their events.
 */
#include "Components/Controls/QorControls/CEditDistance.h"

namespace qorcontrols {

CEditDistance::CEditDistance() : CUnitEditControl(UnitFamily::Distance(), QORCONTROLSLib::DIID__IEditDistanceEvents)
{
}

} // namespace qorcontrols
