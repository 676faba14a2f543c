#pragma once
// A main frame stand-in that holds what a document, the text view and its dialogs ask of it; whatever it does
// not hold it answers as an application without a main window. Documents and views get it through
// kelvane::FrameLinks::Of.

#include "Applications/Kelvane/modeldoc/NoFrame.h"

#include <string>
#include <vector>

namespace text_editing_testing {

class FakeFrame : public kelvane::NoFrame {
public:
    bool HasMainWindow() const override { return hasMainWindow; }
    bool IsReadOnly() const override { return readOnly; }
    kelvane::GraphicsDefaults GetGraphicsDefaults() const override { return graphicsDefaults; }
    const QWidget* GetActiveView() const override { return activeView; }
    kelvane::IKelvaneTextDocument* GetActiveProgramDocument() override { return activeDocument; }
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void SetStatusProgress(const std::string& label, int percent) override
    {
        progress.push_back(label + " " + std::to_string(percent));
    }
    void RemoveStatusProgress() override { progress.push_back("removed"); }
    void AddSpeed(const std::string& name) override { speeds.push_back(name); }
    void AddZone(const std::string& name) override { zones.push_back(name); }
    std::string& SearchText() override { return searchText; }
    void AddMessage(const std::string& text, bool) override { messages.push_back(text); }
    IUnknown* GetUserMovements() const override { return userMovements; }
    int GetLogfileDays() const override { return logfileDays; }
    void SetLogfileDays(int days) override { logfileDays = days; }
    bool LocksProgramFiles() const override { return lockFiles; }

    bool hasMainWindow = true;
    bool readOnly = false;
    kelvane::GraphicsDefaults graphicsDefaults;
    const QWidget* activeView = nullptr;
    kelvane::IKelvaneTextDocument* activeDocument = nullptr;
    std::vector<std::string> statusTexts;
    // The status bar's progress as the document showed it: each label with its percentage, and "removed".
    std::vector<std::string> progress;
    // What the document gave the speed and zone boxes, in its order.
    std::vector<std::string> speeds;
    std::vector<std::string> zones;
    std::string searchText;
    std::vector<std::string> messages;
    int logfileDays = 0;
    IUnknown* userMovements = nullptr;
    bool lockFiles = false;
};

} // namespace text_editing_testing
