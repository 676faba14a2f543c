/*
 * Adds a CHint subtype with no members of its own.
 */
#pragma once

#include "Applications/Kelvane/model/CHint.h"

namespace kelvane {

class CHint_SyncStopped : public CHint {
};

} // namespace kelvane
