#include "Shared/Ivf/SliceableExaminerViewer.h"

#include "Shared/Ivf/IFrameSlices.h"

#include <Inventor/SoSceneManager.h>
#include <Inventor/system/gl.h>

#include <QTimer>
#include <QWidget>

namespace kvshared {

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
    glDrawBuffer(toBackBuffer ? GL_BACK : GL_FRONT);
    actualRedraw();
    if (!toBackBuffer)
        glFlushBuffer();
    else if (m_slices->FrameIsWhole())
        glSwapBuffers();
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

} // namespace kvshared
