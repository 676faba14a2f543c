#include "Shared/Ivf/SliceableExaminerViewer.h"

#include "Shared/Ivf/IFrameSlices.h"

#include <Inventor/SoSceneManager.h>
#include <Inventor/system/gl.h>

#include <QTimer>
#include <QWidget>

#include <optional>
#include <utility>

namespace kvshared {

void SliceableExaminerViewer::SetFrameSlices(IFrameSlices* slices)
{
    m_slices = slices;
    m_lastWholeFrame.Forget();
}

// As the render area redraws, except that the back buffer is shown only once the frame is whole.
void SliceableExaminerViewer::redraw()
{
    if (m_slices == nullptr) {
        SoQtExaminerViewer::redraw();
        return;
    }
    if (!isVisible() || !hasNormalGLArea() || waitForExpose)
        return;
    glLockNormal();
    const bool toBackBuffer = isDoubleBuffer() && !isDrawToFrontBufferEnable();
    if (toBackBuffer && std::exchange(m_bExposed, false) && ShowLastWholeFrame()) {
        glUnlockNormal();
        return;
    }
    glDrawBuffer(toBackBuffer ? GL_BACK : GL_FRONT);
    actualRedraw();
    if (!toBackBuffer)
        glFlushBuffer();
    else if (m_slices->FrameIsWhole())
        KeepWholeFrame();
    glUnlockNormal();
    // The next slice is asked for from the event loop, after the window's events: a redraw scheduled from inside a
    // redraw was drawn by the same run of the sensor queue, several slices on end.
    if (m_slices->WantsNextSlice())
        QTimer::singleShot(0, getGLWidget(), [this] { scheduleRedraw(); });
}

// A slice that goes on with the frame draws into what the slices before left: no clearing, and the camera's
// clipping planes as the frame's first slice set them.
void SliceableExaminerViewer::actualRedraw()
{
    if (m_slices != nullptr && m_slices->GoesOnWithFrame())
        getSceneManager()->render(FALSE, FALSE);
    else
        SoQtExaminerViewer::actualRedraw();
}

SbBool SliceableExaminerViewer::glScheduleRedraw()
{
    m_bExposed = true;
    return SoQtExaminerViewer::glScheduleRedraw();
}

// A large scene's frame takes seconds to draw: an exposed window (a menu closed over it, a window moved away) is shown
// the last whole frame at once, and a frame partway goes on in its slices behind it.
bool SliceableExaminerViewer::ShowLastWholeFrame()
{
    // A window whose new size the scene manager has not yet been told of is drawn anew once it has.
    const std::optional<SbVec2s> size = OwnSizeDrawnFor();
    if (!size || !m_lastWholeFrame.IsKeptFor(*size))
        return false;
    const bool partway = m_slices->AwaitsNextSlice();
    if (partway)
        m_framePartway.KeepBackBuffer(*size);
    glDrawBuffer(GL_BACK);
    m_lastWholeFrame.Draw();
    glSwapBuffers();
    if (partway)
        m_framePartway.Draw();
    return m_slices->ShowsLastWholeFrame();
}

// Only a frame drawn for the window's own size fills its back buffer.
void SliceableExaminerViewer::KeepWholeFrame()
{
    if (const std::optional<SbVec2s> size = OwnSizeDrawnFor())
        m_lastWholeFrame.KeepBackBuffer(*size);
    else
        m_lastWholeFrame.Forget();
    glSwapBuffers();
}

std::optional<SbVec2s> SliceableExaminerViewer::OwnSizeDrawnFor() const
{
    const SbVec2s size = getSceneManager()->getViewportRegion().getWindowSize();
    if (size != getGLSize())
        return std::nullopt;
    return size;
}

} // namespace kvshared
