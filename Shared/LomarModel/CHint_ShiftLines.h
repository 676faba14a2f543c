/*
 * Uses CHint's fields as they are, under a separate type.
 */
#pragma once

#include "Shared/LomarModel/CHint.h"

namespace kelvane {

class CHint_ShiftLines : public CHint {
};

} // namespace kelvane
