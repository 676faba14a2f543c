/*
 * Hosts an examiner viewer in a Qt widget, with a selection root kept above whatever scene is
 * shown. IvfCreate sets the viewer and the root together and IvfDestroy clears them together;
 * outside that span the other methods do nothing or return null or false. A scene must therefore
 * be set after IvfCreate, as an earlier one is ignored.
 */
#include "Shared/Ivf/CIvfExaminerViewer.h"

#include "Shared/Ivf/GLWindowSizeRefresh.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/Qt/SoQt.h>
#include <Inventor/actions/SoLineHighlightRenderAction.h>
#include <Inventor/nodes/SoSelection.h>

#include <QGLWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace kvshared {

CIvfExaminerViewer::CIvfExaminerViewer() = default;

void CIvfExaminerViewer::IvfInitialiseToolkit()
{
    static const bool initialised = [] {
        // The cast picks the QWidget overload; a bare nullptr would also match the one that takes
        // a string.
        SoQt::init(static_cast<QWidget*>(nullptr));
        return true;
    }();
    (void)initialised;
}

CIvfExaminerViewer::~CIvfExaminerViewer()
{
    IvfDestroy();
}

void CIvfExaminerViewer::IvfCreate(QWidget* parent)
{
    if (m_pViewer != nullptr)
        return;
    IvfInitialiseToolkit();
    m_pSelectionRoot = new SoSelection;
    // A Coin node starts with no references. This one keeps the root alive when the viewer lets go
    // of it, until IvfDestroy releases it.
    m_pSelectionRoot->ref();
    m_pSelectionRoot->policy = SoSelection::SINGLE;
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(parent);
    layout->addWidget(holder);
    m_pViewer = new SliceableExaminerViewer(holder, nullptr, TRUE, SoQtFullViewer::BUILD_NONE);
    m_pViewer->setPopupMenuEnabled(FALSE);
    m_pViewer->setDecoration(FALSE);
    m_pViewer->setBackgroundColor(SbColor(1.0f, 1.0f, 1.0f));
    m_pViewer->setGLRenderAction(new SoLineHighlightRenderAction);
    m_pViewer->setSceneGraph(m_pSelectionRoot);
    // The render action draws the highlight, so a changed selection becomes visible only with a
    // new redraw.
    m_pViewer->redrawOnSelectionChange(m_pSelectionRoot);
    // The filter becomes a child of the GL widget and goes with it, so no pointer is kept.
    if (auto* glWidget = qobject_cast<QGLWidget*>(m_pViewer->getGLWidget()))
        new GLWindowSizeRefresh(*glWidget);
}

// The viewer leaves its render action to its owner.
void CIvfExaminerViewer::IvfDestroy()
{
    if (m_pViewer == nullptr)
        return;
    // Fetched while the viewer can still be asked, and deleted after it, so that the viewer never
    // holds a freed action.
    SoGLRenderAction* action = m_pViewer->getGLRenderAction();
    m_pViewer->setSceneGraph(nullptr);
    delete m_pViewer;
    delete action;
    m_pViewer = nullptr;
    m_pSelectionRoot->unref();
    m_pSelectionRoot = nullptr;
}

void CIvfExaminerViewer::IvfSetSceneGraph(SoNode* scene)
{
    if (m_pSelectionRoot == nullptr)
        return;
    // The old scene loses the root's reference here and is deleted if nobody else holds one.
    m_pSelectionRoot->removeAllChildren();
    if (scene != nullptr)
        m_pSelectionRoot->addChild(scene);
}

void CIvfExaminerViewer::IvfViewmodesSelectionmode()
{
    if (m_pViewer != nullptr)
        m_pViewer->setViewing(FALSE);
}

void CIvfExaminerViewer::IvfViewmodesViewingmode()
{
    if (m_pViewer != nullptr)
        m_pViewer->setViewing(TRUE);
}

bool CIvfExaminerViewer::IvfIsViewing() const
{
    return m_pViewer != nullptr && m_pViewer->isViewing();
}

QWidget* CIvfExaminerViewer::IvfGetRenderWidget() const
{
    return m_pViewer != nullptr ? m_pViewer->getGLWidget() : nullptr;
}

} // namespace kvshared
