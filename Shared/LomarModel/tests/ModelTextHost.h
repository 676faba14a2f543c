#pragma once
// A host of the real program model: it holds the text as lines, offers the model's own instruction
// classes to the parser, and edits the text the way the text view does, reporting each edit to the
// parser (lines shifted, changed lines parsed again) with the text origin.

#include "Shared/LomarModel/CLomarParser.h"

#include <string>
#include <vector>

namespace model_testing {

class ModelTextHost : public kelvane::CLomarParser {
public:
    ModelTextHost();
    explicit ModelTextHost(const std::vector<std::string>& lines);

    int GetLineCount() const override { return static_cast<int>(m_lines.size()); }
    std::string GetLine(int index) const override { return m_lines.at(static_cast<std::size_t>(index)); }
    void ShowProgress(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

    const std::vector<std::string>& GetLines() const { return m_lines; }
    void InsertLines(int at, const std::vector<std::string>& lines);
    void RemoveLines(int at, int count);
    void ChangeLine(int at, const std::string& text);

private:
    std::vector<std::string> m_lines;
};

} // namespace model_testing
