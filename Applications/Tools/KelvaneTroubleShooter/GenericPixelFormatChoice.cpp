/*
 * Picks a pixel format in one pass over the formats in ascending number. The first double-buffered
 * candidate replaces whatever led before, and from then on only deeper double-buffered ones can
 * take over.
 */
#include "Applications/Tools/KelvaneTroubleShooter/GenericPixelFormatChoice.h"

#include <algorithm>

namespace troubleshooter {

bool GenericPixelFormatChoice::isCandidate(const PixelFormatDescription& format)
{
    return (format.flags & PFD_SUPPORT_OPENGL) && (format.flags & PFD_GENERIC_FORMAT)
           && !(format.flags & PFD_GENERIC_ACCELERATED) && format.pixelType == PFD_TYPE_RGBA;
}

std::string GenericPixelFormatChoice::ChooseGenericPixelFormat(std::vector<PixelFormatDescription> formats)
{
    // Ascending order and the strict comparison of depths below let the lowest number win a tie: 9
    // and 5, both double-buffered with 24 bits, give 5.
    std::stable_sort(formats.begin(), formats.end(),
                     [](const auto& left, const auto& right) { return left.number < right.number; });
    int best = -1;
    int bestColourBits = 0;
    bool doubleBufferedSeen = false;
    for (const PixelFormatDescription& format : formats) {
        if (!isCandidate(format))
            continue;
        const bool doubleBuffered = format.flags & PFD_DOUBLEBUFFER;
        const bool firstDoubleBuffered = doubleBuffered && !doubleBufferedSeen;
        // Single-buffered formats compete only until a double-buffered one is seen. After a 32-bit
        // single one, an 8-bit double one still wins and sets the depth to beat to 8.
        const bool deeper = format.colourBits > bestColourBits && (doubleBuffered || !doubleBufferedSeen);
        if (firstDoubleBuffered || deeper) {
            best = format.number;
            bestColourBits = format.colourBits;
        }
        doubleBufferedSeen = doubleBufferedSeen || doubleBuffered;
    }
    return std::to_string(best);
}

} // namespace troubleshooter
