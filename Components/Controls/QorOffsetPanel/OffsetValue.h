#pragma once
// How the panel shows an offset and how it hands one to its host.

#include <optional>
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
    // A typed offset: the whole text one number (blanks around it allowed, a decimal comma read as a point),
    // finite and within the largest offset; none otherwise.
    static std::optional<double> Typed(const std::string& text);

    // Millimetres: no cell a robot paints in is wider, and the fields show at most this many digits.
    static constexpr double largest = 100000.0;
};

} // namespace qoroffsetpanel
