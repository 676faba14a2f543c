/*
 * Subclasses CHint under its own type, with nothing added.
 */
#pragma once

#include "Applications/Kelvane/model/CHint.h"

namespace kelvane {

class CHint_ShiftLines : public CHint {
};

} // namespace kelvane
