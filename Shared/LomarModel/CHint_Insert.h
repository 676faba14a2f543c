/*
 * A CHint without data of its own, told apart by type.
 */
#pragma once

#include "Shared/LomarModel/CHint.h"

namespace kelvane {

class CHint_Insert : public CHint {
};

} // namespace kelvane
