#pragma once
// The first drawing of a large scene, after its build: the build's progress stays up, with its Cancel, until the
// viewer has drawn the scene to its end. The view's frames are drawn in slices from the first on (FrameSlicer), each
// asked for from the event loop, so that a Cancel or an Escape is served between them and stops the drawing within a
// slice's time, leaving the view to empty its scene as a cancelled build does. Nothing here
// serves the window's events: inside a slice the progress is asked only for what it already knows, so nothing run
// from inside a frame can take the drawing or its window away.

#include "Applications/Kelvane/scene/ISceneBuildProgress.h"

#include <cstdint>
#include <memory>

namespace kelvane {

class FrameSlicer;

class SceneFirstDrawing {
public:
    SceneFirstDrawing(FrameSlicer& slicer, std::unique_ptr<ISceneBuildProgress> progress);
    ~SceneFirstDrawing();
    SceneFirstDrawing(const SceneFirstDrawing&) = delete;
    SceneFirstDrawing& operator=(const SceneFirstDrawing&) = delete;

    // Asked between redraws. Drawn: a frame begun since the drawing began has drawn the scene to its end
    // uncancelled, and the drawing is over; a Cancel that comes later leaves the view as it is.
    bool IsDrawn() const;
    // The view has begun to draw the scene.
    bool HasBegun() const;
    // The user's Cancel stopped the drawing, in a slice or between two, before it was drawn.
    bool IsCancelled();

private:
    // Slices are drawn one after the other and only a Cancel stops the drawing: a frame that begins after a slice
    // that ran to the scene's end comes after the first drawing's end, and a Cancel then is not the drawing's to act
    // on.
    bool GoesOn();

    FrameSlicer& m_slicer;
    std::unique_ptr<ISceneBuildProgress> m_progress;
    const std::uint64_t m_slicesBefore;
    const std::uint64_t m_framesBefore;
    bool m_bCancelled = false;
};

} // namespace kelvane
