#pragma once
// A main frame stand-in that keeps what a document sends to the output window.

#include "Applications/Kelvane/shell/COutputError.h"
#include "Applications/Kelvane/shell/ITextEditingFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvane_testing {

// Collects what the check sends to the output window.
class RecordingFrame : public kelvane::ITextEditingFrame {
public:
    bool HasMainWindow() const override { return false; }
    bool IsReadOnly() const override { return readOnly; }
    const QWidget* GetActiveView() const override { return nullptr; }
    kelvane::IKelvaneTextDocument* GetActiveProgramDocument() override { return nullptr; }
    void SetStatusText(const std::string&) override {}
    std::string& SearchText() override { return m_search; }
    void ApplyEditorColors(kelvane::CTextpane3&) override {}
    void ApplySyntaxColors(kelvane::CTextpane3&) override {}
    void AddSyntaxError(std::unique_ptr<kelvane::COutputError> record, bool) override { records.push_back(*record); }
    void ClearSyntaxErrors() override { records.clear(); }
    void ShowOutputTab(int tab, bool) override { shownTabs.push_back(tab); }

    std::vector<kelvane::COutputError> records;
    std::vector<int> shownTabs;
    bool readOnly = false;

private:
    std::string m_search;
};

// A record without a line: a title, status, separator or summary.
inline kelvane::COutputError note(const std::string& text)
{
    return {"", "", -1, text};
}

} // namespace kelvane_testing
