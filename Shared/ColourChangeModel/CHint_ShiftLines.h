#pragma once

#include "Shared/ColourChangeModel/CHint.h"

namespace kvcolourchange {

// Lines moved: first line = where lines were inserted, last line = how many, line = the caller's view argument.
class CHint_ShiftLines : public CHint {};

} // namespace kvcolourchange
