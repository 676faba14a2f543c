#pragma once
// Our stand-in for the 3D framework's viewer part: an examiner viewer inside a widget, the selection root
// above the document's scene through which picks arrive, and the render action.

class QWidget;
class SoNode;
class SoSelection;

namespace kvshared {

class SliceableExaminerViewer;

class CIvfExaminerViewer {
public:
    CIvfExaminerViewer();
    virtual ~CIvfExaminerViewer();
    CIvfExaminerViewer(const CIvfExaminerViewer&) = delete;
    CIvfExaminerViewer& operator=(const CIvfExaminerViewer&) = delete;

    // Coin and SoQt, set up once per process before the first window that could show a scene.
    static void IvfInitialiseToolkit();
    // The viewer fills the widget; the selection root is its scene graph. The first viewer of the process sets
    // up the toolkit, so that a program that never shows a scene does not pay for it.
    void IvfCreate(QWidget* parent);
    void IvfDestroy();
    // The scene goes below the selection root (one reference held by the root).
    void IvfSetSceneGraph(SoNode* scene);
    void IvfViewmodesSelectionmode();
    void IvfViewmodesViewingmode();
    bool IvfIsViewing() const;

    SliceableExaminerViewer* IvfGetViewer() const { return m_pViewer; }
    SoSelection* IvfGetSelectionRoot() const { return m_pSelectionRoot; }
    // The widget of the viewer's render area, or null before IvfCreate.
    QWidget* IvfGetRenderWidget() const;

private:
    SliceableExaminerViewer* m_pViewer = nullptr;
    SoSelection* m_pSelectionRoot = nullptr;
};

} // namespace kvshared
