#pragma once

#include <string>
#include <string_view>

namespace lomarop {

// The language's eventdata: trigger axis (0 x, 1 y, 2 z), position along it in mm, brush number.
class eventdata {
public:
    bool FromText(std::string_view text);
    void AppendText(std::string& text) const;
    void Mirror(int plane, double offset);

    int axis = 0;
    double position = 0.0;
    int number = 0;
};

} // namespace lomarop
