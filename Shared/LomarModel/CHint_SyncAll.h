/*
 * A distinct type over CHint that adds no state.
 */
#pragma once

#include "Shared/LomarModel/CHint.h"

namespace kelvane {

class CHint_SyncAll : public CHint {
};

} // namespace kelvane
