#pragma once
// The faces of a DXF drawing as an Open Inventor scene: every 3DFACE becomes a face of one indexed face set;
// other entities are passed over.

#include <string>

class SoSeparator;

namespace vistagen {

class DxfWorkpieceReader {
public:
    // A new unreferenced separator with the coordinates and the face set; null, with the reason, when the file
    // cannot be read, announces a count the file cannot hold, is no DXF file, is truncated, holds a coordinate
    // that is no number or too large for a float, holds more than maxFaces faces or none at all.
    static SoSeparator* read(const std::string& path, int maxFaces, std::string& reason);
};

} // namespace vistagen
