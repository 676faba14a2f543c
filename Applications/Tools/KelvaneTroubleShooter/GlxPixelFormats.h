#pragma once
// The display's GLX frame-buffer configurations as pixel format descriptions. The software renderer can serve
// every configuration the display offers, so each counts as a generic, not accelerated, format.

#include "Applications/Tools/KelvaneTroubleShooter/PixelFormatDescription.h"

#include <vector>

namespace troubleshooter {

class GlxPixelFormats {
public:
    // Empty without a display or without GLX.
    static std::vector<PixelFormatDescription> OfDisplay();
};

} // namespace troubleshooter
