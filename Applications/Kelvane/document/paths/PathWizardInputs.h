#pragma once
// What the wizard pages hand to a path generator once the user pressed Finish.

#include <string>

namespace kelvane {

struct ContourPathInput {
    std::string routine;
    std::string pathName;
    bool commentBody = false;
    double pathWidth = 1000.0;
    int startAtTop = 0;
    int inlinePoints = 0;
    double offsetX = 100.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
};

struct LinearPathInput {
    std::string routine;
    std::string pathName;
    bool commentBody = false;
    int splitUp = 1;
    double splitUpSize = 100.0;
};

} // namespace kelvane
