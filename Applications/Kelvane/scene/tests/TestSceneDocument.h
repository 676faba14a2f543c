#pragma once
// A scene document over lines held in memory, standing in for a program document with a graphic view open.

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/Math/CTransformationMatrix.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace scene_test {

class TestSceneDocument : public kelvane::CInventorLomarDocument {
public:
    explicit TestSceneDocument(std::vector<std::string> lines = {}) : m_lines(std::move(lines)) {}
    TestSceneDocument(std::vector<std::string> lines, kelvane::FrameLinks links)
        : CInventorLomarDocument(std::move(links)), m_lines(std::move(lines))
    {
    }

    int GetLineCount() const override { return static_cast<int>(m_lines.size()); }
    std::string GetLine(int index) const override { return m_lines.at(static_cast<std::size_t>(index)); }
    void ShowProgress(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

    // The text as an editor leaves it, before the model is told.
    void ReplaceLines(std::vector<std::string> lines) { m_lines = std::move(lines); }
    const std::vector<std::string>& Lines() const { return m_lines; }

    // The text control's edits: the model reads the whole text again, as the text view has it do.
    void InsertProgramText(int line, const std::string& text) override
    {
        std::vector<std::string> inserted;
        std::size_t begin = 0;
        for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", begin)) {
            inserted.push_back(text.substr(begin, end - begin));
            begin = end + 2;
        }
        if (begin < text.size())
            inserted.push_back(text.substr(begin));
        m_lines.insert(m_lines.begin() + line, inserted.begin(), inserted.end());
        ParseAll(kelvane::HintOrigin::document);
    }
    void ReplaceProgramLine(int line, const std::string& text) override
    {
        m_lines.at(static_cast<std::size_t>(line)) = text;
        ParseAll(kelvane::HintOrigin::document);
    }
    void ParseAll(kelvane::HintOrigin origin) override
    {
        m_lastParseAllOrigin = origin;
        CInventorLomarDocument::ParseAll(origin);
    }

    // As the text view does: a modify notification from anywhere but the text rewrites the item's line, a delete
    // notification removes the item's lines.
    void UpdateViews(int hintNumber, kelvane::CHint& hint) override
    {
        ++m_viewUpdates;
        CInventorLomarDocument::UpdateViews(hintNumber, hint);
        if (!m_bTextFollowsModel || hint.GetOrigin() == kelvane::HintOrigin::text)
            return;
        if (hintNumber == kelvane::CHint::kDelete) {
            const int last = std::max(hint.GetFirstLine(), hint.GetLastLine());
            m_lines.erase(m_lines.begin() + hint.GetFirstLine(), m_lines.begin() + last + 1);
            return;
        }
        if (hintNumber != kelvane::CHint::kModify)
            return;
        kelvane::CLomar_Item* item = GetProgram().FindItemByLine(hint.GetFirstLine());
        std::string text;
        if (auto* instruction = dynamic_cast<kelvane::CLomar_Instruction*>(item))
            text = instruction->Format();
        else if (auto* data = dynamic_cast<kelvane::CLomar_Data*>(item))
            text = data->Format();
        else
            return;
        std::string& line = m_lines.at(static_cast<std::size_t>(hint.GetFirstLine()));
        line = line.substr(0, line.find_first_not_of(' ')) + text + ";";
    }

    // The program document's declaration dialog and brush table, as lines and (brush, applicator) asked for.
    bool EditDeclaration(int line) override
    {
        m_editedDeclarations.push_back(line);
        return true;
    }
    void EditBrushValues(int brush, int applicator) const override { m_editedBrushValues.emplace_back(brush, applicator); }
    std::string GetBrushValues(int brush, int applicator) const override
    {
        return m_bBrushTable ? std::to_string(brush) + "/" + std::to_string(applicator) : std::string();
    }

    // As a side machine would: the external axis F set, and the frame it was given kept.
    int AdjustRobtargetForMachine(kelvane::CLomarRobtarget* target, const kvmath::CTransformationMatrix& frame) override
    {
        m_adjustFrames.push_back(frame);
        target->SetEaxF(42);
        return 1;
    }

    kelvane::HintOrigin m_lastParseAllOrigin = kelvane::HintOrigin::none;
    std::vector<kvmath::CTransformationMatrix> m_adjustFrames;
    bool m_bTextFollowsModel = false;
    // The hints the views were sent.
    int m_viewUpdates = 0;
    bool m_bBrushTable = false;
    std::vector<int> m_editedDeclarations;
    mutable std::vector<std::pair<int, int>> m_editedBrushValues;

    bool m_bGraphicView = true;

protected:
    bool HasGraphicView() const override { return m_bGraphicView; }

private:
    std::vector<std::string> m_lines;
};

} // namespace scene_test
