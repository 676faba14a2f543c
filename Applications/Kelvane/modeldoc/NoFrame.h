/*
 * Stands in for the whole main frame, so that documents and views call the same interfaces with or
 * without a window. Actions have empty bodies, and queries answer false, null, empty or a default,
 * so callers must still check the pointers they get back. The two values that are kept live in the
 * object itself and last only as long as it does.
 */
#pragma once
// The answers of an application without a main window: nothing shown, nothing logged, nothing active, nothing
// read-only. Only the log-file days and the search text are kept, as the program's own.

#include "Applications/Kelvane/modeldoc/COutputError.h"
#include "Applications/Kelvane/modeldoc/ITextEditingFrame.h"

namespace kelvane {

class NoFrame : public ITextEditingFrame {
public:
    bool HasMainWindow() const override { return false; }
    bool IsReadOnly() const override { return false; }
    // The empty braces keep the member defaults of GraphicsDefaults, such as a Z axis of 0.1 and a
    // grid spacing of 0.5 by 0.5.
    GraphicsDefaults GetGraphicsDefaults() const override { return {}; }
    const QWidget* GetActiveView() const override { return nullptr; }
    IKelvaneTextDocument* GetActiveProgramDocument() override { return nullptr; }
    void AddWatchDirectory(const std::string&) override {}
    void RemoveWatchDirectory(const std::string&) override {}
    IUnknown* GetUserMovements() const override { return nullptr; }
    std::optional<std::string> EditLineAsTable(const std::string&, bool& gridRefused) override
    {
        // An empty result with the flag unset would read as Cancel; setting it tells the caller
        // that no table was shown.
        gridRefused = true;
        return std::nullopt;
    }

    void AddMessage(const std::string&, bool) override {}
    // The record is taken by value and destroyed when the call ends, which needs the complete
    // COutputError type and so its include.
    void AddSyntaxError(std::unique_ptr<COutputError>, bool) override {}
    void ClearSyntaxErrors() override {}
    void ShowOutputTab(int, bool) override {}
    void ClearProcessErrors() override {}

    void Log(const std::string&, const std::string&, const std::string&) override {}
    std::string GetReason(const std::string&, int) override { return {}; }
    void Compare(const std::string&, const std::string&, const std::string&) override {}

    void SetStatusText(const std::string&) override {}
    void SetStatusProgress(const std::string&, int) override {}
    void RemoveStatusProgress() override {}
    void EnableOffsetPanel(bool) override {}
    void AddSpeed(const std::string&) override {}
    void AddZone(const std::string&) override {}
    void SelectSpeed(const std::string&) override {}
    void SelectZone(const std::string&) override {}
    IJoggingBar* GetJoggingBar() override { return nullptr; }
    void SetProcessInstruction(const std::string&, int, IKelvaneTextDocument*) override {}

    // Hands out the member itself, so text written through the reference is what the next caller
    // reads.
    std::string& SearchText() override { return m_searchText; }
    void ApplyEditorColors(CTextpane3&) override {}
    void ApplySyntaxColors(CTextpane3&) override {}
    std::string GetPointNameFormat(const std::string&) const override { return {}; }
    std::string GetBrushHeadings() const override { return {}; }
    bool LocksProgramFiles() const override { return false; }
    int GetLogfileDays() const override { return m_logfileDays; }
    // Stored as given; until the first call GetLogfileDays answers the default of 30.
    void SetLogfileDays(int days) override { m_logfileDays = days; }

    platform::app::CDocument* OpenBrushDocument(const std::string&) override { return nullptr; }
    platform::app::CDocument* OpenBrushFile() override { return nullptr; }

private:
    std::string m_searchText;
    int m_logfileDays = defaultLogfileDays;
};

} // namespace kelvane
