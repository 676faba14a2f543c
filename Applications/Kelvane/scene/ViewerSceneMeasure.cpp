/*
 * Switches a viewer's automatic clipping off for this object's lifetime, gathers a bounding box
 * over repeated MeasureStep calls, and lets FitCamera aim the camera at the result.
 */
#include "Applications/Kelvane/scene/ViewerSceneMeasure.h"

#include <Inventor/Qt/viewers/SoQtViewer.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/nodes/SoCamera.h>

namespace kelvane {

ViewerSceneMeasure::ViewerSceneMeasure(SoQtViewer& viewer, Purpose purpose)
    : m_viewer(viewer), m_purpose(purpose), m_bAutoClipping(viewer.isAutoClipping()),
      m_measure(viewer.getViewportRegion())
{
    // The initializer list has already saved the old setting, which the destructor puts back, so
    // the viewer must outlive this object.
    m_viewer.setAutoClipping(FALSE);
}

ViewerSceneMeasure::~ViewerSceneMeasure()
{
    m_viewer.setAutoClipping(m_bAutoClipping);
}

bool ViewerSceneMeasure::MeasureStep(std::chrono::steady_clock::duration time, unsigned nodes)
{
    SoNode* scene = m_purpose == Purpose::viewAll ? m_viewer.getSceneGraph()
                                                  : m_viewer.getSceneManager()->getSceneGraph();
    return m_measure.MeasureStep(scene, time, nodes);
}

void ViewerSceneMeasure::FitCamera() const
{
    SoCamera* camera = m_viewer.getCamera();
    const SbBox3f& scene = m_measure.MeasuredBox();
    // With no camera or an empty box, the view stays as it was.
    if (camera != nullptr && !scene.isEmpty())
        camera->viewBoundingBox(scene, camera->aspectRatio.getValue(), 1.0f);
}

} // namespace kelvane
