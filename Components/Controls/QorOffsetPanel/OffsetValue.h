#pragma once
// How the panel shows an offset and how it hands one to its host.

#include <string>

namespace qoroffsetpanel {

class OffsetValue {
public:
    // Fewer decimals the larger the value, so that it fits the narrow field: "%.0f" from 10000 on, "%.1f" from
    // 1000 on, else "%.2f" (every negative value too). Chosen by the value before it is rounded for display:
    // 999.996 shows "1000.00".
    static std::string Shown(double offset);
    // Rounded half up (toward positive infinity) to 5 decimals, which takes away the binary noise of summed
    // steps: ten steps of 0.1 read 1.
    static double Rounded(double offset);
};

} // namespace qoroffsetpanel
