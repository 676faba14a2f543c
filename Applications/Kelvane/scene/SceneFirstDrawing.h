#pragma once
// The first drawing of a large scene, after its build: the build's progress stays up, with its Cancel, until the
// viewer has drawn the scene to its end. The drawing is made in slices of a set length, each one redraw that stops
// where its time is spent and leaves its part in the back buffer; the view asks for the next slice from the event
// loop, so that a Cancel or an Escape is served between them and stops the drawing within a slice's time, leaving
// the view to empty its scene as a cancelled build does. The window shows the frame once the last slice has drawn
// it whole. Nothing here serves the window's events: inside a slice the progress is asked only for what it already
// knows, so nothing run from inside a frame can take the drawing or its window away.
//
// Transparent shapes are drawn where the traversal meets them while the drawing lasts, not kept for after it: a
// slice that stops gives up what it kept, and a later slice does not meet again what the earlier ones drew. So the
// first picture may show a transparent shape over what lies behind it a little otherwise than later redraws do.

#include "Applications/Kelvane/scene/ISceneBuildProgress.h"
#include "Applications/Kelvane/scene/SliceStopPoint.h"
#include "Shared/Ivf/IFrameSlices.h"

#include <Inventor/SbLinear.h>
#include <Inventor/actions/SoGLRenderAction.h>

#include <chrono>
#include <limits>
#include <memory>

class SoCamera;

namespace kvshared {
class SliceableExaminerViewer;
}

namespace kelvane {

class SceneFirstDrawing : public kvshared::IFrameSlices {
public:
    // What one slice draws before it stops: for so long, and so many nodes at most.
    struct Slice {
        // Far below the second in which a Cancel is to take effect, far above what a redraw costs beside it.
        std::chrono::steady_clock::duration time = std::chrono::milliseconds(150);
        unsigned nodes = std::numeric_limits<unsigned>::max();
    };

    SceneFirstDrawing(kvshared::SliceableExaminerViewer& viewer, std::unique_ptr<ISceneBuildProgress> progress,
                      Slice slice);
    ~SceneFirstDrawing() override;
    SceneFirstDrawing(const SceneFirstDrawing&) = delete;
    SceneFirstDrawing& operator=(const SceneFirstDrawing&) = delete;

    // Asked between redraws. Drawn: the last slice has drawn the scene to its end uncancelled, and the drawing is
    // over; a Cancel that comes later leaves the view as it is.
    bool IsDrawn() const;
    // The view has begun to draw the scene.
    bool HasBegun() const { return m_stage != Stage::waiting; }
    // A slice has stopped, and the next is to be asked for.
    bool AwaitsNextSlice() const { return m_stage == Stage::stoppedPartway; }
    // The user's Cancel stopped the drawing, in a slice or between two, before it was drawn.
    bool IsCancelled();

    // What the slices drew so far is left: the next redraw begins the frame again, as it sets the clipping planes
    // (which a frame's later slices keep) anew.
    void BeginFrameAgain();

    bool GoesOnWithFrame() override;
    bool FrameIsWhole() override { return IsDrawn(); }

private:
    enum class Stage { waiting, drawing, stoppedPartway, drawn, cancelled };
    // What the frame is drawn for: a slice goes on with the frame only if it has not changed since the last one.
    struct View {
        const SoCamera* camera = nullptr;
        SbMatrix volume;
        SbVec2s size;
        bool operator==(const View& other) const;
    };

    static void FrameBegins(void* drawing, SoGLRenderAction* render);
    static SoGLRenderAction::AbortCode Abort(void* drawing);
    void BeginSlice();
    SoGLRenderAction::AbortCode NextNode();
    SoGLRenderAction::AbortCode NextNodeOfSlice();
    bool SliceIsSpent();
    View CurrentView() const;

    kvshared::SliceableExaminerViewer& m_viewer;
    SoGLRenderAction& m_render;
    std::unique_ptr<ISceneBuildProgress> m_progress;
    const Slice m_slice;
    const SoGLRenderAction::TransparencyType m_transparency;
    Stage m_stage = Stage::waiting;
    SliceStopPoint m_stop;
    View m_viewAtStop;
    bool m_bGoesOn = false;
    bool m_bResuming = false;
    std::chrono::steady_clock::time_point m_sliceBegan;
    unsigned m_sliceNodes = 0;
    unsigned m_nodes = 0;
};

} // namespace kelvane
