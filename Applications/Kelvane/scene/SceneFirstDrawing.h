#pragma once
// The first drawing of a large scene, after its build: the build's progress stays up, with its Cancel, until the
// viewer has drawn the scene. The drawing looks at the Cancel every so many nodes; a Cancel stops it at once and
// is handed on, once the drawing has returned, for the view to empty its scene as a cancelled build does.

#include "Applications/Kelvane/scene/ISceneBuildProgress.h"

#include <Inventor/actions/SoGLRenderAction.h>

#include <functional>
#include <memory>

namespace kelvane {

class SceneFirstDrawing {
public:
    SceneFirstDrawing(SoGLRenderAction& render, std::unique_ptr<ISceneBuildProgress> progress,
                      std::function<void()> cancelled);
    ~SceneFirstDrawing();
    SceneFirstDrawing(const SceneFirstDrawing&) = delete;
    SceneFirstDrawing& operator=(const SceneFirstDrawing&) = delete;

    // While the drawing serves the progress's events the viewer's window must not paint: its paint would draw
    // inside the drawing.
    bool HoldsPaints() const { return m_bServingEvents; }

private:
    static SoGLRenderAction::AbortCode Abort(void* drawing);
    SoGLRenderAction::AbortCode NextNode();

    SoGLRenderAction& m_render;
    std::unique_ptr<ISceneBuildProgress> m_progress;
    std::function<void()> m_cancelled;
    unsigned m_nodes = 0;
    bool m_bServingEvents = false;
    bool m_bCancelled = false;
};

} // namespace kelvane
