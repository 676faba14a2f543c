/*
 * Hosts the document's text control in a view window and keeps the text and the program model in
 * step. Edits of the text arrive through the event sink as OnTextInserted and OnTextDeleted and go
 * to the document's text follower. Model changes arrive as hints through OnUpdate and are written
 * into the text under that same follower. OnCreate has to fetch the source document first, since
 * SourceDocument throws until then. Menu and key commands pass through OnCommand, which shows COM
 * failures to the user. Find and Replace leave their position and options in the view for the next
 * search.
 */
#include "Applications/Kelvane/shell/CKelvaneView.h"

#include "Applications/Kelvane/commands/CommandReasons.h"
#include "Applications/Kelvane/document/ContextWizardServer.h"
#include "Applications/Kelvane/modeldoc/IFrameBars.h"
#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/modeldoc/TextControlError.h"
#include "Applications/Kelvane/modeldoc/TextFollower.h"
#include "Applications/Kelvane/shell/CDlgEditFind.h"
#include "Applications/Kelvane/shell/CDlgEditGoto.h"
#include "Applications/Kelvane/shell/CDlgEditReplace.h"
#include "Applications/Kelvane/shell/CKelvaneViewEventSink.h"
#include "Applications/Kelvane/shell/EditSearch.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/Textpane3/CTextpane3.h"
#include "Shared/Textpane3/TextLanguageSetup.h"
#include "Shared/Trace/TraceMessage.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <string>

namespace kelvane {

using namespace TextpaneLib;

namespace {

constexpr int traceError = 2;
const char* const noWizardText = "The context wizard has no dialog for this line.";

// A line of blanks counts as indentation to its end, so new text goes behind them. Two spaces, a
// tab and a letter give 3; an empty line gives 0.
int IndentOf(const std::string& line)
{
    const auto first = line.find_first_not_of(" \t");
    return static_cast<int>(first == std::string::npos ? line.size() : first);
}

// An item that is neither an instruction nor data gives an empty text, which ReplaceLineText would
// write over the line's statement. UpdateLinesOfItem therefore checks the item's type bits before
// it asks.
std::string FormattedText(CLomar_Item& item)
{
    if (auto* instruction = dynamic_cast<CLomar_Instruction*>(&item))
        return instruction->Format();
    if (auto* data = dynamic_cast<CLomar_Data*>(&item))
        return data->Format();
    return {};
}

} // namespace

CKelvaneView::CKelvaneView(FrameLinks links) : m_links(links.Completed())
{
    AddCommands();
}

// The sink is reference-counted and can outlive the view, so it is detached before the connection
// is ended with the cookie that Advise gave.
CKelvaneView::~CKelvaneView()
{
    if (m_sink)
        m_sink->detach();
    if (m_eventPoint)
        m_eventPoint->Unadvise(m_eventCookie);
}

// Throws E_POINTER when the view has no document or one of another kind. Callers that run outside
// a try block test GetDocument() first, as OnActivateView and the delayed re-read do.
IKelvaneTextDocument& CKelvaneView::Document()
{
    auto* document = dynamic_cast<IKelvaneTextDocument*>(GetDocument());
    if (!document)
        throw com::ComError(E_POINTER);
    return *document;
}

// On failure m_created stays false, so a later OnInitialUpdate tries again. A control whose events
// cannot be connected does not count as a failure: the view is created without them.
bool CKelvaneView::OnCreate()
{
    if (!dynamic_cast<IKelvaneTextDocument*>(GetDocument()))
        return false;
    m_controlWindow = Textpane().CreateControl(this);
    // The view may have its size already (a window opened maximised has it before its views are made), and then
    // tells no resize until the window changes size.
    m_controlWindow->setGeometry(rect());
    m_controlWindow->show();
    m_sourceDocument = Textpane().GetSourceDocument();
    if (!m_sourceDocument) {
        kvshared::TraceMessage(traceError, "CKelvaneView::OnCreate(): pSourceDoc2 is null");
        return false;
    }
    m_sourceDocument->SetStartFlag(0);
    Textpane().SetBoolProperty64(false);
    Textpane().SetBoolProperty63(true);
    com::ComPtr<IConnectionPointContainer> container;
    // Each step needs the one before it: the sink, then the control's connection point container,
    // then the point for the source document's events. The sink gets its view before Advise, so
    // that an event sent as soon as the connection stands already finds it.
    if (SUCCEEDED(com::ComObject<CKelvaneViewEventSink>::create(m_sink)) &&
        SUCCEEDED(com::ComPtr<IDispatch>(Textpane().GetControl()).queryInterface(container)) &&
        SUCCEEDED(container->FindConnectionPoint(IID__ISourceDocEvents, m_eventPoint.put()))) {
        m_sink->attach(this);
        m_eventPoint->Advise(static_cast<IDispatch*>(m_sink.get()), &m_eventCookie);
    }
    m_created = true;
    return true;
}

void CKelvaneView::OnInitialUpdate()
{
    // The control is made here only if OnCreate has not succeeded before, which keeps a second
    // call from making another.
    if (!m_created && !OnCreate())
        return;
    // A COM failure in one of these steps is shown and leaves out the steps after it; the view
    // stays open with what was set up so far.
    try {
        if (!Textpane().GetSourceDocument())
            throw com::ComError(E_POINTER);
        TextLanguageSetup::Apply(Textpane(), m_links.application->HasMainWindow());
        Document().LoadEditorSettings();
        m_links.editorSettings->ApplyEditorColors(Textpane());
        m_links.editorSettings->ApplySyntaxColors(Textpane());
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
    }
}

void CKelvaneView::OnActivateView(bool bActivate, CView*, CView*)
{
    if (bActivate && m_links.application->HasMainWindow() && GetDocument())
        Document().UpdateJoggingBar();
}

ISourceDocument& CKelvaneView::SourceDocument()
{
    if (!m_sourceDocument)
        throw com::ComError(E_POINTER);
    return *m_sourceDocument;
}

CTextpane3& CKelvaneView::Textpane()
{
    return Document().GetTextpane();
}

LONG CKelvaneView::LineCount()
{
    LONG count = 0;
    com::ComError::check(SourceDocument().GetLineCount(&count));
    return count;
}

LONG CKelvaneView::LineLength(LONG line)
{
    LONG length = 0;
    com::ComError::check(SourceDocument().GetLineLength(line, &length));
    return length;
}

void CKelvaneView::OnTextInserted(LONG startColumn, LONG startLine, LONG, LONG endLine)
{
    showTextEdit(Document().GetTextFollower().Follow(TextEdit(true, startColumn, startLine, endLine)));
}

void CKelvaneView::OnTextDeleted(LONG startColumn, LONG startLine, LONG, LONG endLine)
{
    showTextEdit(Document().GetTextFollower().Follow(TextEdit(false, startColumn, startLine, endLine)));
}

// An edit that the follower took as the user's only brings the control's window up. One that the
// document wrote itself has moved the caret too, so the new caret line is noted as already known.
// Other outcomes need nothing here.
void CKelvaneView::showTextEdit(TextFollower::Outcome outcome)
{
    if (outcome == TextFollower::Outcome::followed)
        ShowControl();
    else if (outcome == TextFollower::Outcome::writtenByDocument)
        followCaretOfEdit();
}

void CKelvaneView::OnMouseDown(SHORT button, SHORT, LONG x, LONG y)
{
    constexpr SHORT rightButton = 2;
    // The control is laid over the view's whole rectangle, so the event's position is taken as one
    // in the view and mapped to the screen from there.
    if (button == rightButton)
        ShowEditorMenu(mapToGlobal(QPoint(x, y)));
}

void CKelvaneView::OnUpdate(CView*, long lHint, platform::app::CObject* pHint)
{
    // The cast gives null for a missing hint and for one of another class; both are ignored.
    if (auto* hint = dynamic_cast<CHint*>(pHint))
        OnModelHint(static_cast<int>(lHint), *hint);
}

void CKelvaneView::OnModelHint(int hintNumber, CHint& hint)
{
    // Hints that come before OnCreate has a source document are dropped. The write runs inside the
    // follower because the control's insert and delete events report to that same object, which
    // can then tell the document's own edits from typed ones.
    if (m_sourceDocument)
        Document().GetTextFollower().WriteModelChange([&] { writeModelChange(hintNumber, hint); });
}

void CKelvaneView::writeModelChange(int hintNumber, CHint& hint)
{
    try {
        const HintOrigin origin = hint.GetOrigin();
        // The origin decides whether the text still needs the change. What came from the text is
        // in it already, and writing it again would delete or replace a second time. A selection
        // made in the program tree does not move the caret either.
        if (hintNumber == CHint::kDelete && origin != HintOrigin::text) {
            DeleteRange(hint);
            followCaretOfEdit();
        } else if (hintNumber == CHint::kSelect && origin != HintOrigin::programTree && origin != HintOrigin::text) {
            Textpane().SetCaretPos(0, hint.GetFirstLine());
            Textpane().SetSelection(0, hint.GetFirstLine(), 0, hint.GetFirstLine() + 1);
        } else if (hintNumber == CHint::kModify && origin != HintOrigin::text) {
            UpdateLinesOfItem(hint);
            followCaretOfEdit();
        }
    } catch (const com::ComError& error) {
        // A command that changes many items meets the refusal at each of them: the user hears it once. The
        // command under way takes back what the text took of it, else the model is read again from the text.
        if (!Document().GetTextFollower().Refuse(error)) {
            // The flag has to be read before readModelAgainLater sets it, or the first refusal
            // would go unheard as well.
            if (!m_modelRereadPending)
                TextControlError::Show(error);
            readModelAgainLater();
        }
    }
}

// The caret went where the text took the model's change, which is no choice of the user's: selecting its line in the
// other views would tell them of the edit a second time, and take the edited movement out of the selection (or the
// other selected movements with it).
void CKelvaneView::followCaretOfEdit()
{
    // OnUpdatePos compares the caret line with this field and selects a line in the model only
    // when they differ.
    m_nLastCaretLine = Textpane().GetCaretLine();
}

// The model went ahead of a change that the text refused. Once the command that made it is over (the model is
// in its hands until then), the model is read again from the text, which kept its lines.
void CKelvaneView::readModelAgainLater()
{
    if (m_modelRereadPending)
        return;
    m_modelRereadPending = true;
    // A timer of zero fires when control is back in the event loop. With the view as its context,
    // the call is dropped if the view is destroyed before that. The flag is cleared before the
    // parsing, so that a refusal met during it can ask for another reading.
    QTimer::singleShot(0, this, [this] {
        m_modelRereadPending = false;
        if (GetDocument())
            Document().GetParser().ParseAll(HintOrigin::document);
    });
}

// A module or routine loses all its lines, any other item only its first one.
void CKelvaneView::DeleteRange(CHint& hint)
{
    const int type = hint.GetItemType();
    const bool isBlock = type == LomarItemType::kModule || type == LomarItemType::kRoutine;
    const LONG first = hint.GetFirstLine();
    const LONG last = isBlock ? hint.GetLastLine() : first;
    const bool followedByLine = last < LineCount() - 1;
    const LONG endColumn = followedByLine ? 0 : LineLength(last);
    const LONG endLine = followedByLine ? last + 1 : last;
    // A block with the extra flag is cut rather than deleted, which puts its text on the
    // clipboard.
    if (isBlock && hint.GetExtraFlag()) {
        Textpane().SetSelection(0, first, endColumn, endLine);
        Textpane().Cut();
    } else {
        com::ComError::check(SourceDocument().DeleteText(0, first, endColumn, endLine));
    }
}

// The hint gives the line and the kind of item; the text comes from the item that the model has at
// that line now. If there is none, or it is of another kind than the hint says, the line stays as
// it is. Only moves and data get a ";" when the line lacks one.
void CKelvaneView::UpdateLinesOfItem(CHint& hint)
{
    const int line = hint.GetFirstLine();
    CLomar_Item* item = Document().GetParser().GetProgram().FindItemByLine(line);
    if (!item)
        return;
    const int hintType = hint.GetItemType();
    const int itemType = item->GetType();
    if (hintType & LomarItemType::kMove) {
        if (itemType & LomarItemType::kMove)
            ReplaceLineText(line, FormattedText(*item), true);
    } else if (hintType & LomarItemType::kDataMask) {
        if (itemType & LomarItemType::kDataMask)
            ReplaceLineText(line, FormattedText(*item), true);
    } else if (hintType == LomarItemType::kRoutine) {
        // Only the header and the end line are rewritten; the routine's body between them is not
        // touched.
        if (auto* routine = dynamic_cast<CLomar_Routine*>(item)) {
            ReplaceLineText(line, routine->FormatHeader(), false);
            ReplaceLineText(hint.GetLastLine(), routine->FormatEnd(), false);
        }
    } else if (hintType >= 0x1000 && (hintType & LomarItemType::kInstructionMask)) {
        if (itemType & LomarItemType::kInstructionMask)
            ReplaceLineText(line, FormattedText(*item), false);
    }
}

// The indentation and everything from the first ";" on stay; a line without ";" is replaced to its end,
// and gets one when terminate is set.
void CKelvaneView::ReplaceLineText(int line, const std::string& text, bool terminate)
{
    BSTR lineText;
    com::ComError::check(SourceDocument().GetLine(line, &lineText));
    const std::string current = lineText.toAnsi();
    const int indent = IndentOf(current);
    // The search starts behind the indentation. In "  a := 1; ! x" the indentation is 2 and the
    // ";" is at column 8, so columns 2 to 8 are replaced and "; ! x" stays. Without a ";" the end
    // is the line's size, and the rest of the line is replaced with it.
    const auto semicolon = current.find(';', static_cast<std::size_t>(indent));
    const bool hasTerminator = semicolon != std::string::npos;
    const LONG end = hasTerminator ? static_cast<LONG>(semicolon) : static_cast<LONG>(current.size());
    const std::string replacement = !hasTerminator && terminate ? text + ";" : text;
    com::ComError::check(SourceDocument().ReplaceText(indent, line, end, line, BSTR::fromAnsi(replacement)));
    Textpane().SetCaretPos(0, line);
    Textpane().SetSelection(0, line, 0, line + 1);
}

void CKelvaneView::ShowControl()
{
    if (m_controlWindow)
        m_controlWindow->show();
}

void CKelvaneView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before OnCreate has made the control's window.
    if (m_controlWindow) {
        m_controlWindow->resize(event->size());
        m_controlWindow->raise();
    }
}

void CKelvaneView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ShowControl();
}

void CKelvaneView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    ShowControl();
    // The view passes the focus on to the control, so that keys reach the text; OnContextWizard
    // relies on this when it calls setFocus on the view.
    if (m_controlWindow)
        m_controlWindow->setFocus();
}

// Turns a com::ComError into a message to the user. Exceptions of other types pass through, and
// whatever the command did before the failure stays done.
template <typename Command>
void CKelvaneView::Reporting(Command command)
{
    try {
        command();
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
    }
}

void CKelvaneView::AddCommands()
{
    // An id added to this list also needs a case in OnCommand, or choosing it does nothing.
    // IsCommandEnabled needs a case only if the command can be unavailable.
    for (const int id : {ID_FILE_PRINT, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_FIND,
                         ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS, ID_EDIT_FIND_NEXT_SELECTED,
                         ID_EDIT_FIND_PREVIOUS_SELECTED, ID_EDIT_REPLACE, ID_EDIT_GOTO, ID_BOOKMARK_TOGGLE,
                         ID_BOOKMARK_NEXT, ID_BOOKMARK_PREVIOUS, ID_BOOKMARK_CLEAR_ALL, ID_NAVIGATION_MODE,
                         ID_EDIT_SELECT_ALL, ID_EDIT_CUT_LINE}) {
        addCommand(id, [this, id] { OnCommand(id); });
        addUpdateRule(id, [this, id](platform::app::CCmdUI& cmdUI) {
            // No value means that the view sets no condition, and the question goes on to the next
            // target of the command route.
            const std::optional<bool> enabled = IsCommandEnabled(id);
            if (enabled)
                cmdUI.Enable(*enabled);
            else
                cmdUI.ContinueRouting();
        });
    }
    addCommand(ID_CONTEXT_WIZARD, [this] { OnContextWizard(); });
    // This rule does more than fill the status bar: OnUpdatePos also tells the model of a new
    // caret line and updates the document's modified flag.
    addUpdateRule(ID_INDICATOR_POSITION, [this](platform::app::CCmdUI& cmdUI) {
        Reporting([&] {
            cmdUI.Enable(true);
            cmdUI.SetText(OnUpdatePos());
        });
    });
    addUpdateRule(ID_INDICATOR_OVR, [this](platform::app::CCmdUI& cmdUI) {
        Reporting([&] {
            cmdUI.Enable(true);
            cmdUI.SetText(OvertypeIndicator());
        });
    });
}

void CKelvaneView::OnCommand(int id)
{
    // An empty optional is not equal to false, so a command without a condition runs too. The
    // condition is asked again here because the state may have changed since the update rule last
    // ran.
    if (IsCommandEnabled(id) == false)
        return;
    Reporting([&] {
        switch (id) {
        case ID_EDIT_UNDO:
        case ID_EDIT_REDO:
            // Undo and redo go through the text follower, not straight to the control as the
            // clipboard commands do; true stands for undo.
            Document().GetTextFollower().Undo(id == ID_EDIT_UNDO);
            break;
        case ID_EDIT_CUT:
            Textpane().Cut();
            break;
        case ID_EDIT_COPY:
            Textpane().Copy();
            break;
        case ID_EDIT_PASTE:
            // Asked here, not in the rule: the rule runs whenever the program is idle, and asking another
            // program for its clipboard each time would be slow.
            if (QApplication::clipboard()->text().isEmpty())
                m_links.bars->SetStatusText(emptyClipboardText);
            else
                Textpane().Paste();
            break;
        case ID_BOOKMARK_TOGGLE:
            Textpane().Bookmark(bookmark::toggle);
            break;
        case ID_BOOKMARK_NEXT:
        case ID_NAVIGATION_MODE:
            Textpane().Bookmark(bookmark::next);
            break;
        case ID_BOOKMARK_PREVIOUS:
            Textpane().Bookmark(bookmark::previous);
            break;
        case ID_BOOKMARK_CLEAR_ALL:
            Textpane().Bookmark(bookmark::clearAll);
            break;
        case ID_EDIT_SELECT_ALL:
            OnSelectAll();
            break;
        case ID_EDIT_CUT_LINE:
            OnCutLine();
            break;
        case ID_FILE_PRINT:
            OnFilePrint();
            break;
        case ID_EDIT_FIND:
            OnFind();
            break;
        case ID_EDIT_FIND_NEXT:
            OnFindNext();
            break;
        case ID_EDIT_FIND_PREVIOUS:
            OnFindPrevious();
            break;
        case ID_EDIT_FIND_NEXT_SELECTED:
            OnFindNextSelected();
            break;
        case ID_EDIT_FIND_PREVIOUS_SELECTED:
            OnFindPreviousSelected();
            break;
        case ID_EDIT_REPLACE:
            OnReplace();
            break;
        case ID_EDIT_GOTO:
            OnGoto();
            break;
        default:
            break;
        }
    });
}

// Gives true or false where the control can tell, and no value for a command without a condition
// here. A COM failure, a missing source document included, counts as disabled and is not shown,
// because update rules ask again and again and would repeat the message.
std::optional<bool> CKelvaneView::IsCommandEnabled(int id)
{
    try {
        VARIANT_BOOL flag = VARIANT_FALSE;
        LONG bookmarks = 0;
        switch (id) {
        case ID_EDIT_UNDO:
            com::ComError::check(SourceDocument().CanUndo(&flag));
            return flag != VARIANT_FALSE;
        case ID_EDIT_REDO:
            com::ComError::check(SourceDocument().CanRedo(&flag));
            return flag != VARIANT_FALSE;
        case ID_EDIT_CUT:
        case ID_EDIT_COPY:
            return Textpane().HasSelection();
        case ID_EDIT_PASTE:
            return true;
        case ID_EDIT_REPLACE:
            com::ComError::check(SourceDocument().GetReadOnly(&flag));
            return flag == VARIANT_FALSE;
        case ID_BOOKMARK_NEXT:
        case ID_BOOKMARK_PREVIOUS:
        case ID_BOOKMARK_CLEAR_ALL:
        case ID_NAVIGATION_MODE:
            com::ComError::check(SourceDocument().GetBookmarkCount(&bookmarks));
            return bookmarks > 0;
        default:
            return std::nullopt;
        }
    } catch (const com::ComError&) {
        return false;
    }
}

LONG CKelvaneView::CountSelectedCharacters()
{
    if (!Textpane().HasSelection())
        return 0;
    TextRange range = Textpane().GetSelection();
    if (range.endLine == range.startLine && range.endColumn < range.startColumn)
        std::swap(range.startColumn, range.endColumn);
    if (range.endLine < range.startLine) {
        std::swap(range.startColumn, range.endColumn);
        std::swap(range.startLine, range.endLine);
    }
    BSTR text;
    com::ComError::check(
        SourceDocument().GetText(range.startColumn, range.startLine, range.endColumn, range.endLine, &text));
    return static_cast<LONG>(text.Length());
}

std::string CKelvaneView::OnUpdatePos()
{
    const LONG caretLine = Textpane().GetCaretLine();
    const LONG caretColumn = Textpane().GetCaretColumn();
    LONG words = 0;
    // A failure to count is only traced, and the position is still shown, with 0 for the count.
    try {
        words = CountSelectedCharacters();
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceError,
                               "void CKelvaneView::OnUpdatePos(CCmdUI *pCmdUI): Failed to count characters in program");
    }
    // This runs at every update, so the model is told only when the caret has changed its line.
    // The line is noted before the call, so that a call that fails is not repeated at the next
    // update.
    if (caretLine != m_nLastCaretLine) {
        m_nLastCaretLine = caretLine;
        Document().GetParser().SelectLine(caretLine, HintOrigin::text, nullptr);
    }
    LONG viewColumn = 0;
    LONG viewLine = 0;
    Textpane().GetViewPosition(caretColumn, caretLine, &viewColumn, &viewLine);
    Document().UpdateModifiedFlag();
    return "Ln: " + std::to_string(viewLine + 1) + ", Col: " + std::to_string(viewColumn + 1) +
           ", Wd: " + std::to_string(words);
}

std::string CKelvaneView::OvertypeIndicator()
{
    // The three blanks keep the text at the length of "OVR".
    return Textpane().GetOvertype() ? "OVR" : "   ";
}

void CKelvaneView::OnSelectAll()
{
    const LONG last = LineCount() - 1;
    Textpane().SetCaretPos(LineLength(last), last);
    Textpane().SetSelection(0, 0, LineLength(last), last);
}

void CKelvaneView::OnCutLine()
{
    const LONG line = Textpane().GetCaretLine();
    // The last line has no next line to select up to, so the range ends at its own length and the
    // line break before it stays.
    if (line < LineCount() - 1)
        Textpane().SetSelection(0, line, 0, line + 1);
    else
        Textpane().SetSelection(0, line, LineLength(line), line);
    Textpane().Cut();
    // The model is read again as a change that came from the text, so this view does not write the
    // resulting hints back into it.
    Document().GetParser().ParseAll(HintOrigin::text);
}

// The item on the line picks the way: anything but bead data goes to the document's declaration
// dialog, while bead data and lines without an item go to the wizard server. Reporting catches a
// COM failure, so the focus returns to the text in that case too.
void CKelvaneView::OnContextWizard()
{
    Reporting([&] {
        const LONG line = HighlightedLine();
        const CLomar_Item* item = Document().GetParser().GetProgram().FindItemByLine(line);
        if (item && item->GetType() != LomarItemType::kBeadData) {
            // Only data declarations have a dialog of their own; the user learns why none came.
            if (!Document().EditDeclaration(line))
                m_links.bars->SetStatusText(noWizardText);
        } else
            invokeWizardServer(line);
    });
    setFocus();
    ShowControl();
}

LONG CKelvaneView::HighlightedLine()
{
    const LONG caretLine = Textpane().GetCaretLine();
    if (!Textpane().HasSelection() || Textpane().GetCaretColumn() != 0)
        return caretLine;
    const TextRange range = Textpane().GetSelection();
    return std::min(range.startLine, range.endLine) < caretLine ? caretLine - 1 : caretLine;
}

// The line's item from the program server goes to the wizard; OK writes the item's line back. Without a
// server, an item or a result, the line stays and the user is told.
void CKelvaneView::invokeWizardServer(LONG line)
{
    const std::string text = Document().GetParser().GetLine(line);
    std::string wizardRefusal;
    try {
        const ContextWizardAnswer answer = InvokeContextWizard(text);
        // Cancel ends the matter here. Only a refusal or a failure goes on to the table editor,
        // and its reason is kept for the message shown if that cannot take the line either.
        if (answer.outcome == ContextWizardAnswer::cancel)
            return;
        if (answer.outcome == ContextWizardAnswer::ok) {
            Document().ReplaceProgramLine(line, answer.line);
            return;
        }
        wizardRefusal = answer.reason;
    } catch (const com::ComError& error) {
        platform::PromptService::current().messageBox("An error occoured while invoking the COM context wizard.",
                                                      "Error", MB_ICONERROR);
        wizardRefusal = std::string("The context wizard failed: ") + error.what() + ".";
    }
    editAsTable(line, text, wizardRefusal);
}

// No wizard took the line: the table edit dialog offers it as a table; a line its grid cannot show is reported,
// with why neither could take it, and stays.
void CKelvaneView::editAsTable(LONG line, const std::string& text, const std::string& wizardRefusal)
{
    bool gridRefused = false;
    // A line that the grid cannot show is told by gridRefused; an empty result without it leaves
    // nothing to write. An unchanged text is not written back, so the program is not edited for
    // nothing.
    const std::optional<std::string> edited = m_links.application->EditLineAsTable(text, gridRefused);
    if (gridRefused)
        platform::PromptService::current().messageBox(
            "Context Wizard could not be opened.\n" + wizardRefusal +
                "\nThe line holds no list of values in brackets, its rows of equal length, for the table editor.",
            "Information", MB_ICONWARNING);
    else if (edited && *edited != text)
        Document().ReplaceProgramLine(line, *edited);
}

// The printing server is reached by name: a COM failure while it prints is dropped.
void CKelvaneView::OnFilePrint()
{
    com::ComPtr<IDispatch> printer;
    if (FAILED(com::InstanceCreation::create(u"TorvoPrintLomar.LomarProgram", printer))) {
        platform::PromptService::current().messageBox("TorvoPrintLomar.dll not correctly installed", "Error",
                                                      MB_ICONERROR);
        return;
    }
    // Looks the method up by name and then invokes it; a failure of either step gives false.
    // IDispatch expects arguments in reverse order, which makes no difference to the calls here
    // with one argument or none; a call with two would have to pass the last one first.
    const auto call = [&](const char16_t* name, std::vector<VARIANT> arguments) {
        char16_t* names[] = {const_cast<char16_t*>(name)};
        DISPID dispid = 0;
        if (FAILED(printer->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid)))
            return false;
        DISPPARAMS parameters{.rgvarg = arguments.data(), .cArgs = static_cast<UINT>(arguments.size())};
        VARIANT result;
        return SUCCEEDED(printer->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr));
    };
    CLomarParser& parser = Document().GetParser();
    // The program goes over line by line as the parser has it. The first line refused ends the
    // printing, and Print is called only after the file name was accepted too.
    for (int line = 0; line < parser.GetLineCount(); ++line) {
        if (!call(u"AddLine", {VARIANT(BSTR::fromAnsi(parser.GetLine(line)))}))
            return;
    }
    if (call(u"SetFileName", {VARIANT(com::fromPath(Document().GetPathName()))}))
        call(u"Print", {});
}

// The items are asked and run along the main window's route, as its menus, keys and buttons are, so that the
// read-only switch and the document's and the frame's rules decide here too. A right click makes its window and
// this view the active ones, as a click does, for the route starts at them.
void CKelvaneView::ShowEditorMenu(QPoint at)
{
    // The view itself is the route when it stands in no MDI frame.
    platform::app::CCmdTarget* route = this;
    if (platform::app::CMDIChildWnd* child = GetParentFrame(); child && child->GetMDIFrame()) {
        child->GetMDIFrame()->MDIActivate(child);
        child->SetActiveView(this);
        route = child->GetMDIFrame();
    }
    QMenu menu(this);
    const struct {
        const char* text;
        int id;
    } items[] = {
        {"Cu&t\tCtrl+X", ID_EDIT_CUT},
        {"&Copy\tCtrl+C", ID_EDIT_COPY},
        {"&Paste\tCtrl+V", ID_EDIT_PASTE},
        {nullptr, 0},
        {"&Find...\tCtrl+F", ID_EDIT_FIND},
        {"Find &Next\tF3", ID_EDIT_FIND_NEXT},
        {"Find Pre&vious\tShift+F3", ID_EDIT_FIND_PREVIOUS},
        {"R&eplace...\tCtrl+H", ID_EDIT_REPLACE},
        {nullptr, 0},
        {"Context Wi&zard...\tCtrl+W", ID_CONTEXT_WIZARD},
    };
    for (const auto& item : items) {
        if (!item.text) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        // The state is asked once for each item, before the menu opens. The view's rules answer
        // for some ids and pass others on along the route.
        platform::app::CCmdUI state(item.id);
        state.DoUpdate(*route);
        action->setEnabled(state.isEnabled());
        action->setData(item.id);
    }
    const QAction* chosen = menu.exec(at);
    // exec gives null when the menu is closed without a choice.
    if (chosen != nullptr)
        route->routeCommand(chosen->data().toUInt());
}

// The dialog's fields are read back however it was closed, as the result of exec is not looked at.
// Position and options stay in the view, the search text in the editor settings, where Find Next
// and Find Previous take it from.
void CKelvaneView::OnFind()
{
    EditSearch search(Textpane(), *m_links.bars);
    const SeedText seed = search.Seed();
    CDlgEditFind dialog(search, this);
    dialog.m_strFind = seed.text;
    dialog.m_bMatchCase = m_bMatchCase;
    dialog.m_bWholeWord = m_bWholeWord;
    dialog.m_nSearchCol = seed.start.column;
    dialog.m_nSearchLine = seed.start.line;
    dialog.UpdateControls();
    dialog.exec();
    m_nSearchCol = dialog.m_nSearchCol;
    m_nSearchLine = dialog.m_nSearchLine;
    m_bMatchCase = dialog.m_bMatchCase;
    m_bWholeWord = dialog.m_bWholeWord;
    m_links.editorSettings->SearchText() = dialog.m_strFind;
    ShowControl();
}

void CKelvaneView::OnFindNext()
{
    EditSearch search(Textpane(), *m_links.bars);
    search.SetStatus(EditSearch::readyText);
    const LONG lastLine = search.LastLine();
    SearchPosition position{m_nSearchCol, std::min(m_nSearchLine, lastLine)};
    position.column = std::min(position.column, search.LineLength(position.line) - 1);
    position = {std::max(position.column, LONG{0}), std::max(position.line, LONG{0})};
    search.FindNextWrapping(m_links.editorSettings->SearchText(), {m_bMatchCase != 0, m_bWholeWord != 0}, position);
    m_nSearchCol = position.column;
    m_nSearchLine = position.line;
    ShowControl();
}

void CKelvaneView::OnFindPrevious()
{
    EditSearch search(Textpane(), *m_links.bars);
    search.SetStatus(EditSearch::readyText);
    const std::string& text = m_links.editorSettings->SearchText();
    // Stepping back by the text's length and one more starts the search ahead of a hit that ends
    // at the stored column: with three letters and column 10 it starts at 6.
    SearchPosition position{m_nSearchCol - static_cast<LONG>(text.size()) - 1,
                            std::max(std::min(m_nSearchLine, search.LastLine()), LONG{0})};
    position.column = std::min(position.column, search.LineLength(position.line) - 1);
    if (position.column < 0) {
        position.column = 0;
        if (position.line > 0) {
            --position.line;
            position.column = search.LineLength(position.line);
        }
    }
    search.FindPreviousWrapping(text, {m_bMatchCase != 0, m_bWholeWord != 0}, position);
    m_nSearchCol = position.column;
    m_nSearchLine = position.line;
    ShowControl();
}

void CKelvaneView::OnFindNextSelected()
{
    FindSelected(true);
}

void CKelvaneView::OnFindPreviousSelected()
{
    FindSelected(false);
}

// Stores the selected text, or the word, with its position where the ordinary commands look for
// them, and then runs Find Next or Find Previous. When there is no text, the previous search stays
// as it was.
void CKelvaneView::FindSelected(bool forward)
{
    EditSearch search(Textpane(), *m_links.bars);
    SearchPosition position{m_nSearchCol, m_nSearchLine};
    const std::string text = search.SelectedOrWordText(forward, position);
    if (text.empty())
        return;
    m_nSearchCol = position.column;
    m_nSearchLine = position.line;
    m_links.editorSettings->SearchText() = text;
    if (forward)
        OnFindNext();
    else
        OnFindPrevious();
}

void CKelvaneView::OnReplace()
{
    EditSearch search(Textpane(), *m_links.bars);
    // The selection is read before the seed is taken and the dialog opens, so it is the one the
    // user had made.
    const TextRange selection = Textpane().GetSelection();
    const bool selectionExists = Textpane().HasSelection();
    const SeedText seed = search.Seed();
    CDlgEditReplace dialog(search, this);
    dialog.m_strFind = seed.text;
    dialog.m_strReplace = m_strReplace;
    dialog.m_bMatchCase = m_bMatchCase;
    dialog.m_bWholeWord = m_bWholeWord;
    dialog.m_nSearchCol = seed.start.column;
    dialog.m_nSearchLine = seed.start.line;
    dialog.m_bSelectionExists = selectionExists ? 1 : 0;
    dialog.m_bScopeSelection = selectionExists && selection.startLine != selection.endLine ? 1 : 0;
    dialog.UpdateControls();
    dialog.exec();
    m_nSearchCol = dialog.m_nSearchCol;
    m_nSearchLine = dialog.m_nSearchLine;
    m_bMatchCase = dialog.m_bMatchCase;
    m_bWholeWord = dialog.m_bWholeWord;
    m_links.editorSettings->SearchText() = dialog.m_strFind;
    m_strReplace = dialog.m_strReplace;
    ShowControl();
}

void CKelvaneView::OnGoto()
{
    const std::optional<std::string> entered = CDlgEditGoto::Ask();
    if (!entered)
        return;
    const LONG lineNumber = std::max(CDlgEditGoto::LineNumberOf(*entered), LONG{1});
    Textpane().SetCaretPos(0, lineNumber - 1);
    ShowControl();
}

} // namespace kelvane
