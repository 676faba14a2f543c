#pragma once
// A DXF drawing's faces read on a thread of their own while the windows go on painting, with a window that shows
// how far the read has come and a Cancel button; the window shows only when the read lasts, and only in a widget
// application (elsewhere the read runs here, as nobody could cancel it).

#include "Applications/Tools/Vistagen/DxfWorkpieceReader.h"

#include <optional>
#include <string>

namespace vistagen {

class DxfBackgroundRead {
public:
    // The faces, or nothing with the reason (DxfWorkpieceReader::cancelledReason when the user cancelled).
    static std::optional<DxfWorkpieceReader::Faces> run(const std::string& path, int maxFaces, std::string& reason);

    static constexpr const char* windowName = "DxfReadProgress";
};

} // namespace vistagen
