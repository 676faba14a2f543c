#pragma once
// What the program documents, the text view, its dialogs and the instruction guide need of the main frame and
// the application.

#include <memory>
#include <optional>
#include <string>

class QWidget;
struct IUnknown;

namespace platform::app {
class CDocument;
}

namespace kelvane {

class CTextpane3;
class IJoggingBar;
class IKelvaneTextDocument;
struct COutputError;

class ITextEditingFrame {
public:
    virtual ~ITextEditingFrame() = default;
    // The application's main window, when there is one.
    static ITextEditingFrame* OfApplication();

    virtual bool HasMainWindow() const = 0;
    // The application's read-only query: the active program's text or the whole program is read-only.
    virtual bool IsReadOnly() const = 0;
    // The view of the active MDI child; null without a main window or an active child.
    virtual const QWidget* GetActiveView() const = 0;
    // The document of the active MDI child when it is a program document, else null.
    virtual IKelvaneTextDocument* GetActiveProgramDocument() = 0;
    // Pane 0 of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    // The one search text that all text views share.
    virtual std::string& SearchText() = 0;
    virtual void ApplyEditorColors(CTextpane3& textpane) = 0;
    virtual void ApplySyntaxColors(CTextpane3& textpane) = 0;

    // A line of the output window's user log (it carries its own line end); show brings the bar up.
    virtual void AddMessage(const std::string&, bool) {}
    // An entry of the change log (target, action, message), when its server is installed.
    virtual void Log(const std::string&, const std::string&, const std::string&) {}
    // The folder of an open document, counted per registration, watched for writes by other programs.
    virtual void AddWatchDirectory(const std::string&) {}
    virtual void RemoveWatchDirectory(const std::string&) {}
    // The reason the user gives for a change, asked for when the settings say so.
    virtual std::string GetReason(const std::string&, int) { return {}; }
    // The files before and after a change (target, before, after) to the change log's comparison.
    virtual void Compare(const std::string&, const std::string&, const std::string&) {}
    // The output window's syntax-error tab; show brings the bar up.
    virtual void AddSyntaxError(std::unique_ptr<COutputError>, bool) {}
    virtual void ClearSyntaxErrors() {}
    virtual void ShowOutputTab(int, bool) {}
    // Empties the output window's "Process Errors" tab.
    virtual void ClearProcessErrors() {}
    // The process window's instruction: a program line's text and number in its document; an empty text and -1
    // for no selection; no document once the document closes.
    virtual void SetProcessInstruction(const std::string&, int, IKelvaneTextDocument*) {}
    // The "%i" pattern of new point names of a routine; empty for the model's own.
    virtual std::string GetPointNameFormat(const std::string&) const { return {}; }
    // The user-defined movements catalogue while user-defined movements are enabled, else null.
    virtual IUnknown* GetUserMovements() const { return nullptr; }
    // The brush-data headings, separated by vertical bars.
    virtual std::string GetBrushHeadings() const { return {}; }
    // A brush-table file opened in, or brought up from, its own window; null when it cannot be.
    virtual platform::app::CDocument* OpenBrushDocument(const std::string&) { return nullptr; }
    // The same for a file the user picks; null when cancelled.
    virtual platform::app::CDocument* OpenBrushFile() { return nullptr; }
    // The linear offset panel takes offsets only while the active program has a selection.
    virtual void EnableOffsetPanel(bool) {}
    // A name for the main frame's speed (zone) box, in its sorted place unless the box has it.
    virtual void AddSpeed(const std::string&) {}
    virtual void AddZone(const std::string&) {}
    // The jogging bar, when the frame has one.
    virtual IJoggingBar* GetJoggingBar() { return nullptr; }
    // The line edited as a table in the table edit dialog: the new text after OK, nothing after Cancel;
    // gridRefused when the dialog's grid cannot show the line.
    virtual std::optional<std::string> EditLineAsTable(const std::string& line, bool& gridRefused)
    {
        gridRefused = true;
        return std::nullopt;
    }
    // Select the entry of the "Set speed" or "Set zone" box equal to the name; none for another name.
    virtual void SelectSpeed(const std::string&) {}
    virtual void SelectZone(const std::string&) {}
    // Whether program documents hold an advisory lock on their files while open; off unless the
    // application turns it on.
    virtual bool LocksProgramFiles() const { return false; }
    // Days for which the log files are kept.
    virtual int GetLogfileDays() const = 0;
    virtual void SetLogfileDays(int days) = 0;
};

} // namespace kelvane
