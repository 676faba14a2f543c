/*
 * Adds no members to CHint; only the type distinguishes it.
 */
#pragma once

#include "Shared/LomarModel/CHint.h"

namespace kelvane {

class CHint_Modify : public CHint {
};

} // namespace kelvane
