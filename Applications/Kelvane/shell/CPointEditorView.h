#pragma once
// The point editor: the robtargets of a program document in the robtarget editor control, which fills the
// view. Its columns follow the point editor settings of the document's machine kind; the model's
// synchronisation hints reach the control, and the Edit commands go to it (Undo and Redo to the program text).

#include "Applications/Kelvane/shell/CTorvoRobtargetEditor.h"
#include "Platform/App/CView.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kelvane {

class CKelvaneDoc;

class CPointEditorView : public platform::app::CView {
public:
    // readOnly: the application's read-only state.
    explicit CPointEditorView(std::function<bool()> readOnly);

    void OnInitialUpdate() override;
    void OnUpdate(platform::app::CView* pSender, long lHint, platform::app::CObject* pHint) override;

    // Reads the settings of the document's machine kind and hands them to the control; also after the
    // options close.
    void ApplySettings();

    CTorvoRobtargetEditor& Control() { return m_RobtargetEditor; }
    std::uint32_t visibleMask() const { return m_nVisibleMask; }
    std::uint32_t machineMask() const { return m_nMachineMask; }
    const std::string& columnNames() const { return m_strColumnNames; }
    const std::string& columnFormats() const { return m_strColumnFormats; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CKelvaneDoc* Document() const;
    bool CreateControl();
    void AddCommands();
    // Bits 2, 4, 8 and 16 of the control's state.
    bool StateHas(LONG bit);
    void UndoOrRedo(bool undo);
    bool CanUndoOrRedo(bool undo);

    CTorvoRobtargetEditor m_RobtargetEditor;
    std::function<bool()> m_readOnly;
    std::uint32_t m_nVisibleMask;
    std::uint32_t m_nMachineMask = 0;
    std::string m_strColumnNames;
    std::string m_strColumnFormats;
    bool m_bCreated = false;
};

} // namespace kelvane
