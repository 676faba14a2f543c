#pragma once
// The frames of a viewer's large scene, drawn in slices so that no frame holds the program: each slice is one redraw
// that stops where its time is spent and leaves its part in the back buffer, and the viewer asks for the next from
// the event loop, so that the window's events are served between them. The window keeps its last whole picture until
// the new frame is whole. A newer camera, another window size or a change of the scene begins the frame again: a
// stale frame is given up, not finished. A slice that goes on walks the scene from its root, but leaves out the
// groups the slices before drew whole; a routine's group draws whole from its kept arrays, so the slices stop
// between groups and together draw what one whole frame draws.
//
// A frame that takes longer than a slice is begun again in slices, and so are the frames after it, until a frame
// takes less than half a slice. While frames are sliced, transparent shapes are drawn where the traversal meets them, not
// kept for after it: a slice that stops gives up what it kept, and a later slice does not meet again what the earlier
// ones drew. So a large scene may show a transparent shape over what lies behind it a little otherwise than a small
// one.

#include "Applications/Kelvane/scene/SliceStopPoint.h"
#include "Shared/Ivf/IFrameSlices.h"

#include <Inventor/SbColor.h>
#include <Inventor/SbLinear.h>
#include <Inventor/actions/SoGLRenderAction.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

class SoCamera;
class SoNode;

namespace kvshared {
class SliceableExaminerViewer;
}

namespace kelvane {

class FrameSlicer : public kvshared::IFrameSlices {
public:
    // What one slice draws before it stops: for so long, and so many nodes at most.
    struct Slice {
        // Far below the half second in which a click is to be answered, far above what the way back to the stop
        // costs.
        std::chrono::steady_clock::duration time = std::chrono::milliseconds(150);
        unsigned nodes = std::numeric_limits<unsigned>::max();
    };
    // Asked now and then while a slice draws: false stops the frame where it is, and every slice after it, until the
    // watch is taken away.
    using Watch = std::function<bool()>;

    FrameSlicer(kvshared::SliceableExaminerViewer& viewer, Slice slice);
    ~FrameSlicer() override;
    FrameSlicer(const FrameSlicer&) = delete;
    FrameSlicer& operator=(const FrameSlicer&) = delete;

    // The render's transparency as the user set it; while frames are sliced it is drawn undelayed.
    void SetTransparencyType(SoGLRenderAction::TransparencyType type);
    // The frames from the next on are sliced, until one takes less than half a slice.
    void SliceFrames();
    void SetWatch(Watch watch);
    // While held (the scene measured in steps before its first drawing, whose end begins the frame again), a slice
    // stops at its first node and waits for the holder to ask for the next; else the viewer asks for it.
    void HoldSlices(bool hold) { m_bHeld = hold; }

    // Counts that only grow: the slices begun, and the frames drawn to their end.
    std::uint64_t SlicesBegun() const { return m_slicesBegun; }
    std::uint64_t FramesDrawn() const { return m_framesDrawn; }
    // What the slices drew so far is left: the next redraw begins the frame again, as it sets the clipping planes
    // (which a frame's later slices keep) anew.
    void BeginFrameAgain();

    bool AwaitsNextSlice() const override { return m_stage == Stage::stoppedPartway; }
    bool GoesOnWithFrame() override;
    bool FrameIsWhole() override;
    bool WantsNextSlice() override { return AwaitsNextSlice() && !m_bHeld; }
    bool ShowsLastWholeFrame() const override;

private:
    enum class Stage { waiting, drawing, stoppedPartway, stopped };
    // What the frame is drawn for: a slice goes on with the frame only if none of it has changed since the last one.
    // The render's settings and the background count too: they change the picture, not the scene.
    struct View {
        const SoNode* scene = nullptr;
        std::uint64_t sceneChange = 0;
        const SoCamera* camera = nullptr;
        SbMatrix volume;
        SbVec2s size;
        SoGLRenderAction::TransparencyType transparency = SoGLRenderAction::NONE;
        bool smoothing = false;
        int passes = 1;
        SbColor background;
        bool operator==(const View& other) const;
    };

    static void FrameBegins(void* slicer, SoGLRenderAction* render);
    static SoGLRenderAction::AbortCode Abort(void* slicer);
    void BeginSlice();
    void EndFrame();
    SoGLRenderAction::AbortCode NextNode();
    SoGLRenderAction::AbortCode NextNodeOfSlice();
    SoGLRenderAction::AbortCode StopSlice();
    bool SliceIsSpent();
    void ApplyTransparency();
    View CurrentView() const;

    kvshared::SliceableExaminerViewer& m_viewer;
    SoGLRenderAction& m_render;
    const Slice m_slice;
    SoGLRenderAction::TransparencyType m_transparency;
    Watch m_watch;
    Stage m_stage = Stage::waiting;
    bool m_bSliced = false;
    bool m_bHeld = false;
    SliceStopPoint m_stop;
    View m_viewAtStop;
    // What the last frame drawn to its end was drawn for, once there is one.
    std::optional<View> m_viewOfWholeFrame;
    bool m_bGoesOn = false;
    bool m_bBeginsAgain = false;
    bool m_bResuming = false;
    // The frame went past what one slice may draw, or stopped partway.
    bool m_bFrameOverSlice = false;
    std::chrono::steady_clock::time_point m_sliceBegan;
    std::chrono::steady_clock::duration m_frameWork{};
    unsigned m_sliceNodes = 0;
    unsigned m_nodes = 0;
    std::uint64_t m_slicesBegun = 0;
    std::uint64_t m_framesDrawn = 0;
};

} // namespace kelvane
