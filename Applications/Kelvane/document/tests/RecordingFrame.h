#pragma once
// A main frame stand-in that also keeps what a document sends to the output window's syntax-error tab.

#include "Applications/Kelvane/modeldoc/COutputError.h"
#include "Applications/Kelvane/document/tests/FakeTextEditingFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvane_testing {

// Collects what the check sends to the output window; there is no main window unless a test says so.
class RecordingFrame : public text_editing_testing::FakeFrame {
public:
    RecordingFrame() { hasMainWindow = false; }
    void AddSyntaxError(std::unique_ptr<kelvane::COutputError> record, bool) override { records.push_back(*record); }
    void ClearSyntaxErrors() override { records.clear(); }
    void ShowOutputTab(int tab, bool) override { shownTabs.push_back(tab); }

    std::vector<kelvane::COutputError> records;
    std::vector<int> shownTabs;
};

// A record without a line: a title, status, separator or summary.
inline kelvane::COutputError note(const std::string& text)
{
    return {"", "", -1, text};
}

} // namespace kelvane_testing
