#pragma once
// The box of a viewer's scene measured in steps while the scene's first drawing lasts, so that the drawing's Cancel is
// served between them. The viewer measures the whole scene itself before each redraw, for its clipping planes: with a
// scene just built, one traversal that nothing can stop (seconds for a million-line program). While the measure
// lasts the viewer leaves its clipping planes as they are; once it has measured the scene to its end, the scene's
// separators keep their boxes and the viewer's own measure before a redraw is quick again. View All fits the camera
// to the measured box, as the viewer's View All does.

#include "Applications/Kelvane/scene/SteppedBoundingBoxAction.h"

#include <Inventor/SbBasic.h>

#include <chrono>

class SoQtViewer;

namespace kelvane {

class ViewerSceneMeasure {
public:
    explicit ViewerSceneMeasure(SoQtViewer& viewer);
    ~ViewerSceneMeasure();
    ViewerSceneMeasure(const ViewerSceneMeasure&) = delete;
    ViewerSceneMeasure& operator=(const ViewerSceneMeasure&) = delete;

    // Measures the scene from where the last step stopped, for so long and so many nodes at most: true once the
    // scene has been measured to its end.
    bool MeasureStep(std::chrono::steady_clock::duration time, unsigned nodes);
    void FitCamera() const;

private:
    SoQtViewer& m_viewer;
    const SbBool m_bAutoClipping;
    SteppedBoundingBoxAction m_measure;
};

} // namespace kelvane
