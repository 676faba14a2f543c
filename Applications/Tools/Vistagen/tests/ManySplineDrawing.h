#pragma once
// DXF drawings of many SPLINEs with one face after them, for the tests and the benchmark of the DXF import.

#include <string>

namespace vistagentest {

// Each SPLINE holds the knots, control points and fit points it counts ("honest"), or announces control points
// as many as half the file's groups and holds none.
inline std::string manySplineDrawing(int splines, bool honest)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    const std::string halfTheGroups = std::to_string(splines * (honest ? 24 : 2) / 2);
    for (int spline = 0; spline < splines; ++spline) {
        text += "0\nSPLINE\n71\n1\n";
        if (honest)
            text += "72\n4\n40\n0\n40\n0\n40\n1\n40\n1\n73\n2\n10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n"
                    "74\n2\n11\n0\n21\n0\n31\n0\n11\n1\n21\n1\n31\n0\n";
        else
            text += "73\n" + halfTheGroups + "\n";
    }
    return text + "0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n1\n23\n1\n33\n0\n"
                  "0\nENDSEC\n0\nEOF\n";
}

} // namespace vistagentest
