#pragma once
// A GL context of Qt's drawing into a framebuffer object of a fixed size, in which Coin draws a scene as a viewer
// does and the pixels are read back: Coin's own offscreen renderer finds no GLX context it can make under Xvfb.

#include <Inventor/SbColor.h>
#include <Inventor/SbViewportRegion.h>

#include <memory>
#include <vector>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class SoGLRenderAction;
class SoNode;

namespace scene_test {

class OffscreenFrame {
public:
    // False from Ready when the display gives no GL context.
    OffscreenFrame(const SbViewportRegion& region, const SbColor& background);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool Ready() const { return m_ready; }
    // One frame of the scene, waited for to its end.
    void Draw(SoNode* scene);
    // The last frame's pixels, RGB, bottom row first.
    std::vector<unsigned char> Pixels() const;

private:
    SbViewportRegion m_region;
    SbColor m_background;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_target;
    std::unique_ptr<SoGLRenderAction> m_render;
    bool m_ready = false;
};

} // namespace scene_test
