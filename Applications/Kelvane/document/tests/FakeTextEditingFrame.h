#pragma once
// A main frame stand-in that holds what a document, the text view and its dialogs ask of it.

#include "Applications/Kelvane/document/ITextEditingFrame.h"

#include <string>
#include <vector>

namespace text_editing_testing {

class FakeFrame : public kelvane::ITextEditingFrame {
public:
    bool HasMainWindow() const override { return true; }
    bool IsReadOnly() const override { return readOnly; }
    const QWidget* GetActiveView() const override { return activeView; }
    kelvane::IKelvaneTextDocument* GetActiveProgramDocument() override { return activeDocument; }
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
    std::string& SearchText() override { return searchText; }
    void ApplyEditorColors(kelvane::CTextpane3&) override {}
    void ApplySyntaxColors(kelvane::CTextpane3&) override {}
    void AddMessage(const std::string& text, bool) override { messages.push_back(text); }
    IUnknown* GetUserMovements() const override { return userMovements; }
    int GetLogfileDays() const override { return logfileDays; }
    void SetLogfileDays(int days) override { logfileDays = days; }
    bool LocksProgramFiles() const override { return lockFiles; }

    bool readOnly = false;
    const QWidget* activeView = nullptr;
    kelvane::IKelvaneTextDocument* activeDocument = nullptr;
    std::vector<std::string> statusTexts;
    std::string searchText;
    std::vector<std::string> messages;
    int logfileDays = 0;
    IUnknown* userMovements = nullptr;
    bool lockFiles = false;
};

} // namespace text_editing_testing
