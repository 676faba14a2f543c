#pragma once
// The values of a beaddata declaration as the bead-data dialog shows them, and the conversions between the
// object's fields and the dialog's: the info without its quotes, the gun number as five gun boxes.

#include <array>
#include <string>

namespace torvolomarcontextwizards {

struct BeadDataValues {
    std::u16string info;
    double flow1 = 0;
    double flow2 = 0;
    // 0, 1 or 2 select a radio button; any other value selects none.
    int flow1Type = 0;
    int flow2Type = 0;
    int equipment = 0;
    std::array<bool, 5> guns{};

    // One leading and one trailing double quote removed.
    static std::u16string unquoted(const std::u16string& info);
    static std::u16string quoted(const std::u16string& info) { return u"\"" + info + u"\""; }
    // Gun k is ticked when the decimal number holds the digit k.
    static std::array<bool, 5> gunsOf(int gunNumber);
    // The digits of the ticked guns in rising order as a decimal number; 0 when none is ticked.
    static int gunNumberOf(const std::array<bool, 5>& guns);
};

} // namespace torvolomarcontextwizards
