#pragma once
// The faces of a DXF drawing as an Open Inventor scene: every 3DFACE becomes a face of one indexed face set;
// other entities are passed over. The faces are read apart from the scene, so that a long read can run on a
// thread of its own and the scene be made on the window's.

#include "Applications/Tools/Vistagen/DxfReadProgress.h"

#include <Inventor/SbVec3f.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SoSeparator;

namespace vistagen {

class DxfWorkpieceReader {
public:
    struct Faces {
        std::vector<SbVec3f> points;
        // The corners of each face as indices of points, each face closed by -1.
        std::vector<std::int32_t> indices;
    };

    // The faces; nothing, with the reason, when the file cannot be read, announces a count the file cannot hold,
    // is no DXF file, is truncated, holds a coordinate that is no number or too large for a float, holds more
    // than maxFaces faces or none at all, or when progress said to stop (then the reason is cancelledReason).
    static std::optional<Faces> readFaces(const std::string& path, int maxFaces, std::string& reason,
                                          DxfReadProgress& progress);
    // A new unreferenced separator with the coordinates and the face set.
    static SoSeparator* sceneOf(const Faces& faces);
    // Both at once: the scene, or null with the reason.
    static SoSeparator* read(const std::string& path, int maxFaces, std::string& reason);

    static constexpr const char* cancelledReason = "the reading was cancelled.";
};

} // namespace vistagen
