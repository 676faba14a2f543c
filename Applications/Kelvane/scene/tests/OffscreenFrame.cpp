/*
 * Renders a Coin scene into a framebuffer object and reads it back as bytes. The constructor sets
 * up context, target and render action; Draw fills the target, and Pixels copies out what the last
 * Draw left there. Both make the context current first, and do nothing useful unless setup
 * succeeded.
 */
#include "Applications/Kelvane/scene/tests/OffscreenFrame.h"

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/misc/SoContextHandler.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

namespace scene_test {

OffscreenFrame::OffscreenFrame(const SbViewportRegion& region, const SbColor& background)
    : m_region(region), m_background(background), m_surface(std::make_unique<QOffscreenSurface>()),
      m_context(std::make_unique<QOpenGLContext>())
{
    m_surface->create();
    // Returning here leaves m_ready false and the target and render action null, which the
    // destructor allows for.
    if (!m_context->create() || !m_context->makeCurrent(m_surface.get()))
        return;
    const SbVec2s size = region.getViewportSizePixels();
    m_target = std::make_unique<QOpenGLFramebufferObject>(size[0], size[1],
                                                          QOpenGLFramebufferObject::CombinedDepthStencil);
    m_render = std::make_unique<SoGLRenderAction>(region);
    // Coin keys its GL caches by this number; a unique one keeps caches of another context from
    // being used here.
    m_render->setCacheContext(SoGLCacheContextElement::getUniqueCacheContext());
    m_ready = m_target->isValid();
}

OffscreenFrame::~OffscreenFrame()
{
    // Coin's caches, the render action and the framebuffer are released while their context is
    // current, so doneCurrent comes last.
    if (m_context->makeCurrent(m_surface.get()) && m_render)
        SoContextHandler::destructingContext(m_render->getCacheContext());
    m_render.reset();
    m_target.reset();
    m_context->doneCurrent();
}

void OffscreenFrame::Draw(SoNode* scene)
{
    if (!m_ready || !m_context->makeCurrent(m_surface.get()))
        return;
    m_target->bind();
    const SbVec2s size = m_region.getViewportSizePixels();
    glViewport(0, 0, size[0], size[1]);
    glClearColor(m_background[0], m_background[1], m_background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    m_render->apply(scene);
    glFinish();
}

std::vector<unsigned char> OffscreenFrame::Pixels() const
{
    if (!m_ready || !m_context->makeCurrent(m_surface.get()))
        return {};
    m_target->bind();
    const SbVec2s size = m_region.getViewportSizePixels();
    std::vector<unsigned char> pixels(std::size_t(size[0]) * size[1] * 3);
    // The default alignment of 4 pads rows: a width of 5 needs 15 bytes but would take 16,
    // overrunning the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size[0], size[1], GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace scene_test
