#pragma once
// The prompts of a server that runs with nobody at a screen: every message goes to syslog, and every question
// is answered as the user who says no (No, or Cancel where there is no No).

#include "Platform/Ui/PromptService.h"

namespace vynlog {

class SyslogPromptService final : public platform::PromptService {
public:
    int messageBox(const std::string& text, const std::string& caption, UINT style = MB_OK) override;
    std::optional<std::string> inputDialog(const std::string& caption, const std::string& prompt,
                                           const std::string& initialText) override;
    // Nobody can answer: printing is cancelled.
    std::optional<platform::PrintTarget> printDialog(const std::string&) override { return std::nullopt; }
    void beep() override {}
    void beginWaitCursor() override {}
    void endWaitCursor() override {}

protected:
    std::optional<std::string> chooseFile(platform::FileDialogKind kind,
                                          const platform::FileDialogRequest& request) override;
};

} // namespace vynlog
