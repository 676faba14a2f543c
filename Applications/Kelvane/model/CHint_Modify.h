/*
 * Makes a separate type of CHint without extending it.
 */
#pragma once

#include "Applications/Kelvane/model/CHint.h"

namespace kelvane {

class CHint_Modify : public CHint {
};

} // namespace kelvane
