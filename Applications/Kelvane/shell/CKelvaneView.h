#pragma once
// The view in which the user edits a program's text: the text control covers it. Every edit in the control goes
// to the document, which decides how the model follows it (TextFollower); every change of the model made
// elsewhere reaches the view as an update hint, and the view edits the text to match, which the model does not
// follow again.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/modeldoc/FrameLinks.h"
#include "Applications/Kelvane/modeldoc/IKelvaneTextView.h"
#include "Applications/Kelvane/modeldoc/TextFollower.h"
#include "Components/Controls/Textpane/TextpaneInterfaces.h"
#include "Platform/App/CView.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPoint.h"

#include <optional>
#include <string>

namespace kelvane {

class CHint;
class CKelvaneViewEventSink;
class CTextpane3;
class IKelvaneTextDocument;

class CKelvaneView : public platform::app::CView, public IKelvaneTextView {
public:
    // The control's child id.
    static constexpr int controlId = 129;

    // What the application lends the view of its main frame.
    explicit CKelvaneView(FrameLinks links);
    ~CKelvaneView() override;

    // Makes the control's window and connects to its events; false when the view has no program document or
    // the control offers no document interface. The first update makes it when it was not made before.
    bool OnCreate();
    void OnInitialUpdate() override;
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // Model hints (a CHint with its hint number) edit the text.
    void OnUpdate(CView* pSender, long lHint, platform::app::CObject* pHint) override;
    void OnModelHint(int hintNumber, CHint& hint);

    void OnTextInserted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine);
    void OnTextDeleted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine);
    void OnMouseDown(SHORT button, SHORT shift, LONG x, LONG y);

    void OnCommand(int id);
    // The view's own update rule; nothing when the view gives none. The read-only switch is not asked here: the
    // command table's rows refuse what it forbids before any rule is asked.
    std::optional<bool> IsCommandEnabled(int id);
    // The caret indicator's text; also selects the caret line's item in the other views when it changed.
    std::string OnUpdatePos();
    std::string OvertypeIndicator();

    void OnFind();
    void OnFindNext();
    void OnFindPrevious();
    void OnFindNextSelected();
    void OnFindPreviousSelected();
    void OnReplace();
    void OnGoto();
    // Edits the caret line: a data declaration in its dialog, another line through the wizard server.
    void OnContextWizard();

    // The view's search state, shared with its dialogs.
    std::string m_strReplace;
    BOOL m_bMatchCase = 0;
    BOOL m_bWholeWord = 0;
    LONG m_nSearchCol = 0;
    LONG m_nSearchLine = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void readModelAgainLater();
    // What the view shows of an edit the document followed, or left.
    void showTextEdit(TextFollower::Outcome outcome);
    // The model's change, told in a hint, written into the text.
    void writeModelChange(int hintNumber, CHint& hint);
    void followCaretOfEdit();
    void AddCommands();
    IKelvaneTextDocument& Document();
    TextpaneLib::ISourceDocument& SourceDocument();
    CTextpane3& Textpane();
    LONG LineCount();
    LONG LineLength(LONG line);
    void DeleteRange(CHint& hint);
    void UpdateLinesOfItem(CHint& hint);
    void ReplaceLineText(int line, const std::string& text, bool terminate);
    void ShowControl();
    // Runs a command that reports a control failure in a message box.
    template <typename Command>
    void Reporting(Command command);
    void FindSelected(bool forward);
    void ShowEditorMenu(QPoint at);
    void OnFilePrint();
    void OnSelectAll();
    void OnCutLine();
    LONG CountSelectedCharacters();
    void invokeWizardServer(LONG line);
    // The caret's line, or the line above it when a selection ends at the caret at the start of its line: a
    // whole line selected leaves the caret on the next line, which shows nothing highlighted.
    LONG HighlightedLine();
    void editAsTable(LONG line, const std::string& text, const std::string& wizardRefusal);

    const FrameLinks m_links;
    bool m_created = false;
    QWidget* m_controlWindow = nullptr;
    com::ComPtr<TextpaneLib::ISourceDocument> m_sourceDocument;
    com::ComPtr<com::ComObject<CKelvaneViewEventSink>> m_sink;
    com::ComPtr<IConnectionPoint> m_eventPoint;
    DWORD m_eventCookie = 0;
    LONG m_nLastCaretLine = 0;
    bool m_modelRereadPending = false;
};

} // namespace kelvane
