#pragma once
// The colour-change window's view: the colour-change editor control fills it; the Edit commands go to the
// control, and the control's modified state becomes the document's.

#include "Applications/Kelvane/document/IEditorControls.h"
#include "Applications/Kelvane/shell/CTorvoColorChange.h"
#include "Platform/App/CView.h"

namespace kelvane {

class CZevuvOzirezAveredView : public platform::app::CView, public IEditorControlView {
public:
    CZevuvOzirezAveredView();

    bool HasControl() const { return m_control.GetSafeHwnd() != nullptr; }
    IColorChangeControl* ColorChangeControl() override { return HasControl() ? &m_control : nullptr; }
    CTorvoColorChange& Control() { return m_control; }

    // Every open colour-change view's control reads its I/O configuration again.
    static void UpdateAllConfigurations(const platform::app::CDocument& anyDocument);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddCommands();
    void OnConfigureIOList();
    void OnAssign();
    bool CanUndoOrRedo(bool undo);

    CTorvoColorChange m_control;
};

} // namespace kelvane
