#pragma once
// The first drawing of a large scene, after its build: the build's progress stays up, with its Cancel, until the
// viewer has drawn one frame of the scene to its end. The drawing asks the progress every so many nodes whether the
// user has cancelled; a Cancel stops it at once and leaves the view to empty its scene as a cancelled build does.
// Nothing here serves the window's events: the progress is asked only for what it already knows, and its Cancel
// reaches it between frames, so nothing run from inside a frame can take the drawing or its window away.

#include "Applications/Kelvane/scene/ISceneBuildProgress.h"

#include <Inventor/actions/SoGLRenderAction.h>

#include <memory>

namespace kelvane {

class SceneFirstDrawing {
public:
    SceneFirstDrawing(SoGLRenderAction& render, std::unique_ptr<ISceneBuildProgress> progress);
    ~SceneFirstDrawing();
    SceneFirstDrawing(const SceneFirstDrawing&) = delete;
    SceneFirstDrawing& operator=(const SceneFirstDrawing&) = delete;

    // Asked between frames. Drawn: a frame has run to its end uncancelled, and the drawing is over; a Cancel that
    // comes later leaves the view as it is. Cancelled: the user's Cancel stopped a frame before any had ended.
    bool IsDrawn() const { return m_framesBegun > 0 && !m_bCancelled; }
    bool IsCancelled() const { return m_bCancelled; }

private:
    static void FrameBegins(void* drawing, SoGLRenderAction* render);
    static SoGLRenderAction::AbortCode Abort(void* drawing);
    SoGLRenderAction::AbortCode NextNode();

    SoGLRenderAction& m_render;
    std::unique_ptr<ISceneBuildProgress> m_progress;
    unsigned m_nodes = 0;
    unsigned m_framesBegun = 0;
    bool m_bCancelled = false;
};

} // namespace kelvane
