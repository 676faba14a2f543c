/*
 * Forwards each call of a document or view to the frame that is the main window at that moment.
 * Every method picks the interface it needs and passes its arguments through current(), which
 * finds the target anew for each call; the relay itself keeps no frame pointer. Two calls in a row
 * can therefore be answered by different objects when the main window appears or goes between
 * them. m_noFrame is the one state held here, and it answers whenever no suitable main window is
 * found.
 */
#include "Applications/Kelvane/shell/MainFrameRelay.h"

#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"

namespace kelvane {

// The cast goes from the main window to an interface it also implements, so it is decided at run
// time. A null main window gives a null result, as does a window that lacks Link, and both cases
// fall through to m_noFrame. A new Link used here must therefore also be a base of NoFrame, or the
// second return does not compile.
template <class Link>
Link& MainFrameRelay::current() const
{
    if (auto* frame = dynamic_cast<Link*>(m_app.m_pMainWnd.data()))
        return *frame;
    // A const method can hand out a changeable Link here only because m_noFrame is mutable.
    return m_noFrame;
}

bool MainFrameRelay::HasMainWindow() const
{
    // The answer is the target's own: finding a frame does not by itself make this true.
    return current<IApplicationState>().HasMainWindow();
}

bool MainFrameRelay::IsReadOnly() const
{
    return current<IApplicationState>().IsReadOnly();
}

GraphicsDefaults MainFrameRelay::GetGraphicsDefaults() const
{
    return current<IApplicationState>().GetGraphicsDefaults();
}

const QWidget* MainFrameRelay::GetActiveView() const
{
    return current<IApplicationState>().GetActiveView();
}

IKelvaneTextDocument* MainFrameRelay::GetActiveProgramDocument()
{
    return current<IApplicationState>().GetActiveProgramDocument();
}

IUnknown* MainFrameRelay::GetUserMovements() const
{
    return current<IApplicationState>().GetUserMovements();
}

std::optional<std::string> MainFrameRelay::EditLineAsTable(const std::string& line, bool& gridRefused)
{
    // gridRefused is passed on by reference, so whatever the target writes to it reaches the
    // caller directly.
    return current<IApplicationState>().EditLineAsTable(line, gridRefused);
}

void MainFrameRelay::AddMessage(const std::string& text, bool show)
{
    current<IOutputWindow>().AddMessage(text, show);
}

void MainFrameRelay::AddSyntaxError(std::unique_ptr<COutputError> record, bool show)
{
    // The record can only be moved, so its ownership leaves the relay with this call.
    current<IOutputWindow>().AddSyntaxError(std::move(record), show);
}

void MainFrameRelay::ClearSyntaxErrors()
{
    current<IOutputWindow>().ClearSyntaxErrors();
}

void MainFrameRelay::ShowOutputTab(int tab, bool show)
{
    current<IOutputWindow>().ShowOutputTab(tab, show);
}

void MainFrameRelay::ClearProcessErrors()
{
    current<IOutputWindow>().ClearProcessErrors();
}

void MainFrameRelay::Log(const std::string& target, const std::string& action, const std::string& message)
{
    current<IChangeLogger>().Log(target, action, message);
}

std::string MainFrameRelay::GetReason(const std::string& category, int cancelable)
{
    return current<IChangeLogger>().GetReason(category, cancelable);
}

void MainFrameRelay::Compare(const std::string& target, const std::string& fileBefore, const std::string& fileAfter)
{
    current<IChangeLogger>().Compare(target, fileBefore, fileAfter);
}

void MainFrameRelay::SetStatusText(const std::string& text)
{
    current<IFrameBars>().SetStatusText(text);
}

void MainFrameRelay::SetStatusProgress(const std::string& label, int percent)
{
    current<IFrameBars>().SetStatusProgress(label, percent);
}

void MainFrameRelay::RemoveStatusProgress()
{
    current<IFrameBars>().RemoveStatusProgress();
}

void MainFrameRelay::EnableOffsetPanel(bool enable)
{
    current<IFrameBars>().EnableOffsetPanel(enable);
}

void MainFrameRelay::AddSpeed(const std::string& name)
{
    current<IFrameBars>().AddSpeed(name);
}

void MainFrameRelay::AddZone(const std::string& name)
{
    current<IFrameBars>().AddZone(name);
}

void MainFrameRelay::SelectSpeed(const std::string& name)
{
    current<IFrameBars>().SelectSpeed(name);
}

void MainFrameRelay::SelectZone(const std::string& name)
{
    current<IFrameBars>().SelectZone(name);
}

IJoggingBar* MainFrameRelay::GetJoggingBar()
{
    return current<IFrameBars>().GetJoggingBar();
}

void MainFrameRelay::SetProcessInstruction(const std::string& line, int lineNumber, IKelvaneTextDocument* document)
{
    current<IFrameBars>().SetProcessInstruction(line, lineNumber, document);
}

std::string& MainFrameRelay::SearchText()
{
    // The reference leads into the object that answered. Fetch it again for each use: one kept
    // from before the frame existed still refers to the text in m_noFrame.
    return current<IEditorSettings>().SearchText();
}

void MainFrameRelay::ApplyEditorColors(CTextpane3& textpane)
{
    current<IEditorSettings>().ApplyEditorColors(textpane);
}

void MainFrameRelay::ApplySyntaxColors(CTextpane3& textpane)
{
    current<IEditorSettings>().ApplySyntaxColors(textpane);
}

std::string MainFrameRelay::GetPointNameFormat(const std::string& routine) const
{
    return current<IEditorSettings>().GetPointNameFormat(routine);
}

std::string MainFrameRelay::GetBrushHeadings() const
{
    return current<IEditorSettings>().GetBrushHeadings();
}

bool MainFrameRelay::LocksProgramFiles() const
{
    return current<IEditorSettings>().LocksProgramFiles();
}

int MainFrameRelay::GetLogfileDays() const
{
    return current<IEditorSettings>().GetLogfileDays();
}

void MainFrameRelay::SetLogfileDays(int days)
{
    // Days set without a main window stay in m_noFrame; the relay does not copy them to a frame
    // that appears later.
    current<IEditorSettings>().SetLogfileDays(days);
}

platform::app::CDocument* MainFrameRelay::OpenBrushDocument(const std::string& path)
{
    return current<IBrushDocuments>().OpenBrushDocument(path);
}

platform::app::CDocument* MainFrameRelay::OpenBrushFile()
{
    return current<IBrushDocuments>().OpenBrushFile();
}

void MainFrameRelay::AddWatchDirectory(const std::string& folder)
{
    current<IApplicationState>().AddWatchDirectory(folder);
}

void MainFrameRelay::RemoveWatchDirectory(const std::string& folder)
{
    current<IApplicationState>().RemoveWatchDirectory(folder);
}

} // namespace kelvane
