#pragma once
// A scene document over lines held in memory, standing in for a program document with a graphic view open.

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include <string>
#include <vector>

namespace scene_test {

class TestSceneDocument : public kelvane::CInventorLomarDocument {
public:
    explicit TestSceneDocument(std::vector<std::string> lines = {}) : m_lines(std::move(lines)) {}

    int GetLineCount() const override { return static_cast<int>(m_lines.size()); }
    std::string GetLine(int index) const override { return m_lines.at(static_cast<std::size_t>(index)); }
    void ShowProgress(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

    // The text as an editor leaves it, before the model is told.
    void ReplaceLines(std::vector<std::string> lines) { m_lines = std::move(lines); }

    bool m_bGraphicView = true;

protected:
    bool HasGraphicView() const override { return m_bGraphicView; }

private:
    std::vector<std::string> m_lines;
};

} // namespace scene_test
