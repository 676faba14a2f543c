/*
 * Derives a distinct hint type from CHint, adding no members.
 */
#pragma once

#include "Applications/Kelvane/model/CHint.h"

namespace kelvane {

class CHint_Insert : public CHint {
};

} // namespace kelvane
