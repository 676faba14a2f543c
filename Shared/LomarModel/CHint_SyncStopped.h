/*
 * Differs from a plain CHint by its type alone.
 */
#pragma once

#include "Shared/LomarModel/CHint.h"

namespace kelvane {

class CHint_SyncStopped : public CHint {
};

} // namespace kelvane
