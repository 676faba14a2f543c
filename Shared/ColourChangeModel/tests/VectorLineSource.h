#pragma once
// A parser host over a std::vector of lines, with the edits the colour-change control makes: each changes the
// lines and then tells the parser, as the control does.

#include "Shared/ColourChangeModel/CLomarParser.h"

#include <string>
#include <vector>

namespace kvcolourchange_testing {

struct Notification {
    int kind;
    int viewArgument;
    std::u16string itemName;
    std::u16string moduleName;
};

class VectorLineSource : public kvcolourchange::CLomarParser {
public:
    VectorLineSource() = default;
    explicit VectorLineSource(std::vector<std::u16string> lines) : m_lines(std::move(lines)) {}

    std::vector<std::u16string>& lines() { return m_lines; }
    const std::vector<Notification>& notifications() const { return m_notifications; }
    const std::vector<int>& progress() const { return m_progress; }
    // A host without an editor answers -1 lines.
    void detach() { m_attached = false; }

    void changeLine(int line, std::u16string text);
    void insertLine(int line, std::u16string text);
    void deleteLine(int line);

    int GetLineCount() override;
    std::u16string GetLine(int line) override;
    void ShowProgress(int step) override { m_progress.push_back(step); }
    void UpdateViews(int kind, kvcolourchange::CHint* hint) override;
    void NotifyItem(int kind, int viewArgument, kvcolourchange::CLomar_Item* item,
                    const std::u16string& moduleName) override;
    void EndWaitCursor() override { --m_waitDepth; }
    void BeginWaitCursor() override { ++m_waitDepth; }

    int waitDepth() const { return m_waitDepth; }
    int lastShiftFirstLine = -1;
    int lastShiftCount = 0;

private:
    std::vector<std::u16string> m_lines;
    std::vector<Notification> m_notifications;
    std::vector<int> m_progress;
    bool m_attached = true;
    int m_waitDepth = 0;
};

} // namespace kvcolourchange_testing
