/*
 * Supplies the shared program parser with lines from the line editor and with the items a brush
 * file can contain. The base class asks for the line count and text, then hands each line to the
 * factory, which picks candidates by the first visible letter and lets them try to parse it. A
 * line that no candidate accepts yields null and has no item in the model. The parser keeps a
 * plain pointer to the simulator, which must therefore outlive it.
 */
#include "Components/Controls/TorvoBrushEditor/core/CBrushProgramParser.h"

#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_UseBrushTab.h"
#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"
#include "Platform/Text/CodePage.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/ProgramText/AsciiText.h"

#include <string_view>

namespace torvobrush {

namespace {

// These letters are a cheap filter before the real parse and may overlap: E opens module and
// routine ends, while P and L can open a routine or a declaration.
constexpr std::string_view kModuleLetters = "ME";
constexpr std::string_view kRoutineLetters = "PTIEFL";
constexpr std::string_view kDeclarationLetters = "LPCV";

bool OneOf(char letter, std::string_view letters)
{
    return letters.find(letter) != std::string_view::npos;
}

// An item's ParseString answers 0 when it accepts the line; the line number is set just for an
// accepted item.
template <typename Item>
std::unique_ptr<kelvane::CLomar_Item> Claim(const std::string& lineText, int lineIndex)
{
    auto item = std::make_unique<Item>();
    if (item->ParseString(lineText) != 0)
        return nullptr;
    item->SetLine(lineIndex);
    return item;
}

} // namespace

CBrushProgramParser::CBrushProgramParser(TORVOEDITORSIMULATORLib::ITorvoEditorSimulator* simulator) : m_simulator(simulator)
{
}

int CBrushProgramParser::GetLineCount() const
{
    int count = 0;
    if (!m_simulator || m_simulator->GetNumberOfLines(&count) != S_OK)
        return 0;
    return count;
}

std::string CBrushProgramParser::GetLine(int index) const
{
    BSTR line;
    if (!m_simulator || m_simulator->GetLine(index, &line) != S_OK)
        return {};
    return platform::CodePage::utf16ToAnsi(line.view());
}

std::unique_ptr<kelvane::CLomar_Item> CBrushProgramParser::ParseLine(const std::string& lineText, int lineIndex)
{
    return ParseBrushLine(lineText, lineIndex);
}

// The optional is filled in every case; a null pointer inside it means that the line holds no
// brush item.
std::optional<std::unique_ptr<kelvane::CLomar_Item>> CBrushProgramParser::ParseLineAlone(const std::string& lineText,
                                                                                        int lineIndex) const
{
    return ParseBrushLine(lineText, lineIndex);
}

std::unique_ptr<kelvane::CLomar_Item> CBrushProgramParser::ParseBrushLine(const std::string& lineText, int lineIndex)
{
    const std::size_t first = lineText.find_first_not_of(" \t");
    if (first == std::string::npos || lineText[first] == '\0')
        return nullptr;
    const char letter = kvtext::AsciiText::Upper(lineText[first]);
    // U is in none of the letter sets, so a line refused here needs no further candidate.
    if (letter == 'U')
        return Claim<CLomar_UseBrushTab>(lineText, lineIndex);
    // Blocks go first, and a refusal falls through: "PERS brushdata ..." passes the routine
    // letters by its P, is refused as header and as end line, and is then tried as a declaration.
    if (std::unique_ptr<kelvane::CLomar_Item> block = ParseBlockLine(letter, lineText, lineIndex))
        return block;
    if (OneOf(letter, kDeclarationLetters))
        return Claim<CLomar_BrushDataArray>(lineText, lineIndex);
    return nullptr;
}

std::unique_ptr<kelvane::CLomar_Item> CBrushProgramParser::ParseBlockLine(char letter, const std::string& lineText,
                                                                          int lineIndex)
{
    if (OneOf(letter, kModuleLetters)) {
        auto module = std::make_unique<kelvane::CLomar_Module>();
        if (module->ParseHeader(lineText) == 0) {
            module->SetRange(lineIndex, -1);
            return module;
        }
        if (kelvane::IsModuleEndLine(lineText) == 0) {
            module->SetRange(-1, lineIndex);
            return module;
        }
    }
    // Reached by E lines that are not a module end, such as ENDPROC.
    if (OneOf(letter, kRoutineLetters)) {
        auto routine = std::make_unique<kelvane::CLomar_Routine>();
        if (routine->ParseHeader(lineText) == 0) {
            routine->SetRange(lineIndex, -1);
            return routine;
        }
        if (routine->IsEndLine(lineText) == 0) {
            routine->SetRange(-1, lineIndex);
            return routine;
        }
    }
    return nullptr;
}

} // namespace torvobrush
