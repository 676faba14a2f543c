#pragma once
// What the path wizards remember between runs of one document: each generator pre-fills its pages from these
// and stores the confirmed values back. Nothing of it goes to disk.

namespace kelvane {

struct PathWizardValues {
    double pathWidth = 1000.0;
    double offsetX = 100.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
    // The envelope keeps its "Start Oscillation to left" here.
    int startAtTop = 0;
    int canStop = 0;
    int inlinePoints = 0;
    double patternWidth = 300.0;
    double passes = 2.0;
    double overlap = 50.0;
    double vectorY = 0.0;
    double vectorZ = 0.0;
    double start = 0.0;
    double end = 4000.0;
    double oszillationLength = 500.0;
    // The brush of events whose brush a reversed contour cannot tell.
    int unknownBrush = 0;
};

} // namespace kelvane
