#pragma once
// The best generic (software) OpenGL pixel format among a display's formats.

#include "Applications/Tools/KelvaneTroubleShooter/PixelFormatDescription.h"

#include <string>
#include <vector>

namespace troubleshooter {

class GenericPixelFormatChoice {
public:
    // Double buffering wins over colour depth, more colour bits over fewer, and among equals the lowest number;
    // "%i" of the chosen number, "-1" when no generic RGBA OpenGL format exists.
    static std::string ChooseGenericPixelFormat(std::vector<PixelFormatDescription> formats);

private:
    static bool isCandidate(const PixelFormatDescription& format);
};

} // namespace troubleshooter
