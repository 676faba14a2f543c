#pragma once
// The main program's parser bound to the brush editor's line editor: it reads the simulator's lines
// and knows only the module and routine frame, UseBrushTab and brushdata array declarations.

#include "Shared/LomarModel/CLomarParser.h"

namespace TORVOEDITORSIMULATORLib {
struct ITorvoEditorSimulator;
}

namespace torvobrush {

class CBrushProgramParser : public kelvane::CLomarParser {
public:
    explicit CBrushProgramParser(TORVOEDITORSIMULATORLib::ITorvoEditorSimulator* simulator);

    // A missing simulator, or an answer other than S_OK, reads as no lines or an empty line.
    int GetLineCount() const override;
    std::string GetLine(int index) const override;
    void ShowProgress(int) override {}
    void UpdateViews(int, kelvane::CHint&) override {}
    void NotifyItem(int, kelvane::HintOrigin, kelvane::CLomar_Item*, const std::string&) override {}
    void EndWaitCursor() override {}
    void BeginWaitCursor() override {}
    // The brush item factory.
    std::unique_ptr<kelvane::CLomar_Item> ParseLine(const std::string& lineText, int lineIndex) override;

    TORVOEDITORSIMULATORLib::ITorvoEditorSimulator* GetSimulator() const { return m_simulator; }

protected:
    // The brush items depend on their line alone.
    std::optional<std::unique_ptr<kelvane::CLomar_Item>> ParseLineAlone(const std::string& lineText,
                                                                       int lineIndex) const override;

private:
    static std::unique_ptr<kelvane::CLomar_Item> ParseBrushLine(const std::string& lineText, int lineIndex);
    static std::unique_ptr<kelvane::CLomar_Item> ParseBlockLine(char letter, const std::string& lineText, int lineIndex);

    TORVOEDITORSIMULATORLib::ITorvoEditorSimulator* m_simulator;
};

} // namespace torvobrush
