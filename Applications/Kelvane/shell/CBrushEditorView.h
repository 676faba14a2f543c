#pragma once
// The brush-table window's view: the brush-table editor control fills it; the Edit commands go to the control,
// and the control's modified state becomes the document's.

#include "Applications/Kelvane/document/IEditorControls.h"
#include "Applications/Kelvane/shell/CTorvoBrushEditor.h"
#include "Platform/App/CView.h"

namespace kelvane {

class CBrushEditorView : public platform::app::CView, public IEditorControlView {
public:
    CBrushEditorView();

    // False when the control could not be made: the view is then not made either.
    bool HasControl() const { return m_control.GetSafeHwnd() != nullptr; }
    IBrushEditorControl* BrushEditorControl() override { return HasControl() ? &m_control : nullptr; }
    CTorvoBrushEditor& Control() { return m_control; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddCommands();
    void OnModifiedStateChanged();

    CTorvoBrushEditor m_control;
};

} // namespace kelvane
