#pragma once
// The setting with which Kelvane Trouble Shooter turns the 3D graphics over to software OpenGL: a generic
// pixel format stored in the machine's environment key. The main program reads it once at start, before the
// first GL context, and then asks the GL library for its software renderer.

namespace kvshared {

class SoftwareRendering {
public:
    static constexpr const char* kEnvironmentKey = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
    static constexpr const char* kPixelFormatValue = "OIV_FORCE_PIXEL_FORMAT";
    static constexpr const char* kSoftwareVariable = "LIBGL_ALWAYS_SOFTWARE";

    // Whether a pixel format is stored (any text: the trouble shooter stores "-1" when the display offered none).
    static bool IsRequested();
    // Sets LIBGL_ALWAYS_SOFTWARE=1 when software rendering is requested, and says whether it did.
    static bool ApplyToEnvironment();
};

} // namespace kvshared
