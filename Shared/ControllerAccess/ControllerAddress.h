#pragma once
// A controller's IPv4 address as a robot's file spells it: "127.0.0.1" and "127.000.0.01" name one controller,
// compared part by part as decimal numbers.

#include <string_view>

namespace kvshared {

class ControllerAddress {
public:
    // False for anything but four decimal parts of 0..255, host names among them.
    static bool same(std::string_view left, std::string_view right);
};

} // namespace kvshared
