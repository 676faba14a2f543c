#pragma once
// The examiner viewer, able to draw a frame in slices: while frame slices are set, a redraw that goes on with the
// frame adds to the back buffer without clearing it, the buffers are swapped only once the frame is whole, and the
// window shows its last whole frame meanwhile.

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>

namespace kvshared {

class IFrameSlices;

class SliceableExaminerViewer : public SoQtExaminerViewer {
public:
    using SoQtExaminerViewer::SoQtExaminerViewer;

    // The slices of the frame being drawn, or null for whole frames; the caller keeps them and takes them away
    // before they go.
    void SetFrameSlices(IFrameSlices* slices) { m_slices = slices; }
    IFrameSlices* GetFrameSlices() const { return m_slices; }

protected:
    void redraw() override;
    void actualRedraw() override;

private:
    IFrameSlices* m_slices = nullptr;
};

} // namespace kvshared
