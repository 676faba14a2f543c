/*
 * Reads the frame-buffer configurations of the default X screen and describes each with
 * Windows-style flags, so that the format choice can work on them. OfDisplay opens its own
 * connection and closes it on return; the descriptions are plain numbers and outlive it.
 */
#include "Applications/Tools/KelvaneTroubleShooter/GlxPixelFormats.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <memory>

namespace troubleshooter {

namespace {

int attribute(Display* display, GLXFBConfig config, int name)
{
    // Stays 0 if the query fails without writing a value, which then reads as a feature not
    // present.
    int value = 0;
    glXGetFBConfigAttrib(display, config, name, &value);
    return value;
}

PixelFormatDescription describe(Display* display, GLXFBConfig config)
{
    PixelFormatDescription format;
    format.number = attribute(display, config, GLX_FBCONFIG_ID);
    // The accelerated flag is never added, so that test of the format choice excludes nothing from
    // here.
    format.flags = PFD_GENERIC_FORMAT;
    if (attribute(display, config, GLX_X_RENDERABLE))
        format.flags |= PFD_SUPPORT_OPENGL;
    if (attribute(display, config, GLX_DOUBLEBUFFER))
        format.flags |= PFD_DOUBLEBUFFER;
    // The render type is a bit mask; a configuration that offers both RGBA and colour index counts
    // as RGBA.
    format.pixelType = (attribute(display, config, GLX_RENDER_TYPE) & GLX_RGBA_BIT) ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
    // Alpha is left out: 8 red, 8 green and 8 blue bits give 24.
    format.colourBits = attribute(display, config, GLX_RED_SIZE) + attribute(display, config, GLX_GREEN_SIZE)
                        + attribute(display, config, GLX_BLUE_SIZE);
    return format;
}

} // namespace

std::vector<PixelFormatDescription> GlxPixelFormats::OfDisplay()
{
    // A null pointer is never passed to XCloseDisplay, as unique_ptr skips its deleter then. Being
    // declared first, the connection closes after the configuration list is freed.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    int errorBase = 0;
    int eventBase = 0;
    if (!display || !glXQueryExtension(display.get(), &errorBase, &eventBase))
        return {};
    int count = 0;
    const std::unique_ptr<GLXFBConfig, int (*)(void*)> configs(
        glXGetFBConfigs(display.get(), DefaultScreen(display.get()), &count), XFree);
    std::vector<PixelFormatDescription> formats;
    for (int index = 0; configs && index < count; ++index)
        formats.push_back(describe(display.get(), configs.get()[index]));
    return formats;
}

} // namespace troubleshooter
