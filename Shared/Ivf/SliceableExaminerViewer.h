#pragma once
// The examiner viewer, able to draw a frame in slices: while frame slices are set, a redraw that goes on with the
// frame adds to the back buffer without clearing it, the buffers are swapped only once the frame is whole, and the
// window shows its last whole frame meanwhile, also where the screen exposes it: the viewer keeps a copy of that
// frame and shows it again to an exposed window, which it draws anew only when its scene, camera or size changed.

#include "Shared/Ivf/KeptPicture.h"

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>

#include <optional>

namespace kvshared {

class IFrameSlices;

class SliceableExaminerViewer : public SoQtExaminerViewer {
public:
    using SoQtExaminerViewer::SoQtExaminerViewer;

    // The slices of the frame being drawn, or null for whole frames; the caller keeps them and takes them away
    // before they go.
    void SetFrameSlices(IFrameSlices* slices);
    IFrameSlices* GetFrameSlices() const { return m_slices; }

protected:
    void redraw() override;
    void actualRedraw() override;
    // Asked when the window is exposed (shown, uncovered, resized).
    SbBool glScheduleRedraw() override;

private:
    // Shows the exposed window the last whole frame again, setting aside a frame partway in the back buffer
    // meanwhile: true when nothing is to be drawn anew.
    bool ShowLastWholeFrame();
    void KeepWholeFrame();
    // The window's size while the scene manager draws for it: none while it still draws for another.
    std::optional<SbVec2s> OwnSizeDrawnFor() const;

    IFrameSlices* m_slices = nullptr;
    bool m_bExposed = false;
    KeptPicture m_lastWholeFrame;
    KeptPicture m_framePartway;
};

} // namespace kvshared
