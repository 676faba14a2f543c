#pragma once
// The natural order of names (speed and zone names, the Movements In entries): a number inside two names that
// agree before it counts by its value when the two numbers are printed with different lengths ("v5" < "v10" <
// "v100"); everything else compares byte by byte.

#include <string_view>

namespace kelvane {

// -1, 0 or 1.
int CompareNatural(std::string_view a, std::string_view b);

} // namespace kelvane
