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
    std::vector<std::string_view> GetAllLines(std::string&) override { return {m_lines.begin(), m_lines.end()}; }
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

// The host that leaves every line of a long text to the calling thread, which parses it when a module being built
// reaches it: the model of a text read line by line.
class CallingThreadHost : public ModelTextHost {
public:
    using ModelTextHost::ModelTextHost;

protected:
    std::optional<std::unique_ptr<kelvane::CLomar_Item>> ParseLineAlone(const std::string&, int) const override
    {
        return std::nullopt;
    }
};

} // namespace model_testing
