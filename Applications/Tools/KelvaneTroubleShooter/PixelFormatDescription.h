#pragma once
// What the choice of the generic pixel format needs to know of one pixel format of the display.

#include "Platform/WinTypes.h"

namespace troubleshooter {

inline constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr DWORD PFD_GENERIC_FORMAT = 0x00000040;
inline constexpr DWORD PFD_GENERIC_ACCELERATED = 0x00001000;
inline constexpr int PFD_TYPE_RGBA = 0;
inline constexpr int PFD_TYPE_COLORINDEX = 1;

struct PixelFormatDescription {
    int number = 0;
    DWORD flags = 0;
    int pixelType = PFD_TYPE_RGBA;
    int colourBits = 0;
};

} // namespace troubleshooter
