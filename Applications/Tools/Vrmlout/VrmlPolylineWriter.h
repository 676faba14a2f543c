#pragma once
// Writes a workpiece point list as a VRML 2.0 scene of two-point line segments, in metres.

#include "Applications/Tools/Vrmlout/CWorkPieceData.h"

#include <filesystem>
#include <string>

namespace vrmlout {

class VrmlPolylineWriter {
public:
    // The number of entries of the list (comment lines included) when the file was written, else 0. A list of
    // fewer than two entries leaves an empty file. Comment lines are passed over: they join nothing.
    static long WriteVrml(const CWorkPieceData& points, const std::filesystem::path& file);
    // The scene's text; empty for fewer than two entries.
    static std::string SceneText(const CWorkPieceData& points);
};

} // namespace vrmlout
