#include "Applications/Kelvane/scene/ViewerSceneMeasure.h"

#include <Inventor/Qt/viewers/SoQtViewer.h>
#include <Inventor/nodes/SoCamera.h>

namespace kelvane {

ViewerSceneMeasure::ViewerSceneMeasure(SoQtViewer& viewer)
    : m_viewer(viewer), m_bAutoClipping(viewer.isAutoClipping()), m_measure(viewer.getViewportRegion())
{
    m_viewer.setAutoClipping(FALSE);
}

ViewerSceneMeasure::~ViewerSceneMeasure()
{
    m_viewer.setAutoClipping(m_bAutoClipping);
}

bool ViewerSceneMeasure::MeasureStep(std::chrono::steady_clock::duration time, unsigned nodes)
{
    return m_measure.MeasureStep(m_viewer.getSceneGraph(), time, nodes);
}

void ViewerSceneMeasure::FitCamera() const
{
    SoCamera* camera = m_viewer.getCamera();
    const SbBox3f& scene = m_measure.MeasuredBox();
    if (camera != nullptr && !scene.isEmpty())
        camera->viewBoundingBox(scene, camera->aspectRatio.getValue(), 1.0f);
}

} // namespace kelvane
