/*
 * Sets up a CHint subtype that has an empty body.
 */
#pragma once

#include "Applications/Kelvane/model/CHint.h"

namespace kelvane {

class CHint_SyncAll : public CHint {
};

} // namespace kelvane
