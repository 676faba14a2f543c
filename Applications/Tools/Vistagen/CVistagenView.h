#pragma once
// The scene builder's view: the document's scene in an examiner viewer; in pick mode a left click on a
// robtarget marker hands that target to the document as a corner.

#include "Shared/Ivf/CIvfExaminerViewer.h"

#include <QWidget>

class SbVec2s;
class SoPath;
class SoEventCallback;

namespace vistagen {

class CVistagenDoc;

class CVistagenView : public QWidget, public kvshared::CIvfExaminerViewer {
public:
    CVistagenView(CVistagenDoc& document, QWidget* parent = nullptr);
    ~CVistagenView() override;

    void OnInitialUpdate();
    // A mouse-button event that reached the document's scene.
    void OnPick(SoEventCallback* callback);
    // The ray pick at a viewport point (pixels from the bottom left) and its corner for the document.
    void PickAt(const SbVec2s& viewportPoint);

    // Switches between viewing mode and pick mode.
    void OnViewing();
    void OnPickMode();
    void OnViewingMode();
    void OnViewAll();
    // The selected node through the clipboard as Inventor text.
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();

private:
    void ShowDocumentScene();
    SoPath* SelectedPath() const;

    CVistagenDoc& m_document;
};

} // namespace vistagen
