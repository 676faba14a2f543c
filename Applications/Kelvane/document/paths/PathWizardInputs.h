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

// The contour with pattern and the envelope: strokes that overlap while the conveyor runs from start to end.
struct PatternPathInput {
    std::string routine;
    std::string pathName;
    bool commentBody = false;
    double patternWidth = 300.0;
    double overlap = 50.0;
    int passes = 2;
    double start = 0.0;
    double end = 4000.0;
    // The envelope's "Start Oscillation to left".
    int startAtTop = 0;
    int canStop = 0;
    int inlinePoints = 0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
    double oszillationLength = 500.0;
};

// The start and end of a conveyor run chosen from two points: their conveyor positions and the offset between them.
struct ConveyorRunFromPoints {
    double start = 0.0;
    double end = 0.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
};

} // namespace kelvane
