#pragma once
// What the application lends its documents and views of the main frame. The documents are made before the
// main frame exists and may outlive it, so each call goes to the frame that is the main window at that moment,
// and without one gets the answers of an application without a main window.

#include "Applications/Kelvane/modeldoc/NoFrame.h"

namespace platform::app {
class CWinApp;
}

namespace kelvane {

class MainFrameRelay : public ITextEditingFrame {
public:
    explicit MainFrameRelay(const platform::app::CWinApp& app) : m_app(app) {}

    bool HasMainWindow() const override;
    bool IsReadOnly() const override;
    GraphicsDefaults GetGraphicsDefaults() const override;
    const QWidget* GetActiveView() const override;
    IKelvaneTextDocument* GetActiveProgramDocument() override;
    void AddWatchDirectory(const std::string& folder) override;
    void RemoveWatchDirectory(const std::string& folder) override;
    IUnknown* GetUserMovements() const override;
    std::optional<std::string> EditLineAsTable(const std::string& line, bool& gridRefused) override;

    void AddMessage(const std::string& text, bool show) override;
    void AddSyntaxError(std::unique_ptr<COutputError> record, bool show) override;
    void ClearSyntaxErrors() override;
    void ShowOutputTab(int tab, bool show) override;
    void ClearProcessErrors() override;

    void Log(const std::string& target, const std::string& action, const std::string& message) override;
    std::string GetReason(const std::string& category, int cancelable) override;
    void Compare(const std::string& target, const std::string& fileBefore, const std::string& fileAfter) override;

    void SetStatusText(const std::string& text) override;
    void SetStatusProgress(const std::string& label, int percent) override;
    void RemoveStatusProgress() override;
    void EnableOffsetPanel(bool enable) override;
    void AddSpeed(const std::string& name) override;
    void AddZone(const std::string& name) override;
    void SelectSpeed(const std::string& name) override;
    void SelectZone(const std::string& name) override;
    IJoggingBar* GetJoggingBar() override;
    void SetProcessInstruction(const std::string& line, int lineNumber, IKelvaneTextDocument* document) override;

    std::string& SearchText() override;
    void ApplyEditorColors(CTextpane3& textpane) override;
    void ApplySyntaxColors(CTextpane3& textpane) override;
    std::string GetPointNameFormat(const std::string& routine) const override;
    std::string GetBrushHeadings() const override;
    bool LocksProgramFiles() const override;
    int GetLogfileDays() const override;
    void SetLogfileDays(int days) override;

    platform::app::CDocument* OpenBrushDocument(const std::string& path) override;
    platform::app::CDocument* OpenBrushFile() override;

private:
    // The main window as the link, else the answers without one.
    template <class Link>
    Link& current() const;

    const platform::app::CWinApp& m_app;
    // Mutable: the answers without a main window keep the search text and the log-file days.
    mutable NoFrame m_noFrame;
};

} // namespace kelvane
