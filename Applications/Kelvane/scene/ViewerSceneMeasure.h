#pragma once
// The box of a viewer's scene measured in steps while the scene's first drawing lasts, so that the drawing's Cancel is
// served between them. The viewer measures the whole scene itself before each frame, for its clipping planes: with a
// scene just built, one traversal that nothing can stop (seconds for a million-line program). While a measure lasts
// the viewer leaves its clipping planes as they are. Measured as the viewer measures it, with its camera, the scene's
// separators keep their boxes for that camera, and the viewer's own measure is quick again. View All measures the
// scene without the camera, as the viewer's View All does, and fits the camera to the measured box.

#include "Applications/Kelvane/scene/SteppedBoundingBoxAction.h"

#include <Inventor/SbBasic.h>

#include <chrono>

class SoQtViewer;

namespace kelvane {

class ViewerSceneMeasure {
public:
    enum class Purpose { clippingPlanes, viewAll };

    ViewerSceneMeasure(SoQtViewer& viewer, Purpose purpose);
    ~ViewerSceneMeasure();
    ViewerSceneMeasure(const ViewerSceneMeasure&) = delete;
    ViewerSceneMeasure& operator=(const ViewerSceneMeasure&) = delete;

    // Measures the scene from where the last step stopped, for so long and so many nodes at most: true once the
    // scene has been measured to its end.
    bool MeasureStep(std::chrono::steady_clock::duration time, unsigned nodes);
    Purpose GetPurpose() const { return m_purpose; }
    void FitCamera() const;

private:
    SoQtViewer& m_viewer;
    const Purpose m_purpose;
    const SbBool m_bAutoClipping;
    SteppedBoundingBoxAction m_measure;
};

} // namespace kelvane
