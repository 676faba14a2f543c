/*
 * Forwards file and line calls to an editor simulator that holds the text, and reads that text
 * back when printing. AddLine also hands each new line to the inherited parser, so the module
 * model grows beside the text. Print joins the two: the lines come from the simulator, the
 * contents rows from the model. The constructor settles whether a simulator exists, and the calls
 * that need one check that result first.
 */
#include "Components/Text/TorvoPrintLomar/CLomarProgram.h"

#include "Components/Text/TorvoPrintLomar/ContentsEntries.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/ColourChangeModel/CLomar_Item.h"
#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/Listing/ListingPrinter.h"
#include "Shared/ProgramText/AsciiText.h"

namespace torvoprintlomar {

using namespace TORVOPRINTLOMARLib;
using kvcolourchange::CLomar_Item;
using kvcolourchange::LineText;
using kvshared::ListingLayout;

CLomarProgram::CLomarProgram()
{
    const HRESULT hr = com::InstanceCreation::create(TORVOEDITORSIMULATORLib::progId, m_simulator);
    // Another success code, or S_OK with a null pointer, also counts as missing; the object still
    // exists then, but its simulator calls fail.
    if (hr == S_OK && m_simulator)
        m_simulatorAvailable = 1;
    else
        platform::PromptService::current().messageBox(simulatorMissingText, "Error", MB_OK | MB_ICONERROR);
}

std::span<const com::InterfaceEntry> CLomarProgram::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CLomarProgram, ILomarProgram>(),
        com::interfaceEntryVia<CLomarProgram, IDispatch, ILomarProgram>(),
    };
    return map;
}

std::span<const CLomarProgram::Member> CLomarProgram::dispatchMembers()
{
    namespace id = dispid::ILomarProgram;
    using C = CLomarProgram;
    static constexpr Member members[] = {
        Member::method<&C::Open>(u"Open", id::Open, u"strFile"),
        Member::method<&C::Print>(u"Print", id::Print),
        Member::propertyGet<&C::get_bTableOfContents>(u"bTableOfContents", id::bTableOfContents),
        Member::propertyPut<&C::put_bTableOfContents>(u"bTableOfContents", id::bTableOfContents),
        Member::method<&C::AddLine>(u"AddLine", id::AddLine, u"strLine"),
        Member::method<&C::SetFileName>(u"SetFileName", id::SetFileName, u"strFileName"),
    };
    return members;
}

// The lines go past the parser: after Open alone the model is empty and no contents are printed. The
// simulator's success-class answers for a file it could not read (2) or a cancelled choice (1) are passed on
// too, so that the caller does not print an empty program thinking it loaded.
HRESULT CLomarProgram::Open(const BSTR& strFile)
{
    if (!m_simulatorAvailable)
        return E_FAIL;
    return m_simulator->OpenFile(strFile);
}

HRESULT CLomarProgram::Print()
{
    if (!m_simulatorAvailable)
        return E_POINTER;
    // fileName() uses m_simulator unchecked, so the test above has to come first.
    kvshared::ListingDocument document{.name = fileName(), .lines = allLines(), .pageTotals = true,
                                                   .waitCursor = true};
    if (m_tableOfContents != 0 && GetProgram().GetModuleCount() > 0) {
        // The rows depend on the page layout, which the printer passes in, so they are built in a
        // callback. It holds document.lines by reference and must not outlive document.
        document.contents = [this, &lines = document.lines](const ListingLayout& layout) {
            return ContentsEntries::rows(GetProgram(), layout, layout.firstPages(lines));
        };
    }
    return kvshared::ListingPrinter::print(document) ? S_OK : S_FALSE;
}

HRESULT CLomarProgram::get_bTableOfContents(LONG* pVal)
{
    if (pVal == nullptr)
        return E_POINTER;
    *pVal = m_tableOfContents;
    return S_OK;
}

HRESULT CLomarProgram::put_bTableOfContents(LONG newVal)
{
    // The number is stored as given and Print tests it against zero, so 5 switches the contents on
    // and reads back as 5.
    m_tableOfContents = newVal;
    return S_OK;
}

HRESULT CLomarProgram::AddLine(const BSTR& strLine)
{
    if (!m_simulatorAvailable)
        return E_FAIL;
    const HRESULT hr = m_simulator->AddLine(strLine);
    // The simulator must have the line before the parser is told of it: after the third line the
    // count is 3 and index 2 is updated.
    UpdateLine(GetLineCount() - 1);
    return hr;
}

HRESULT CLomarProgram::SetFileName(const BSTR& strFileName)
{
    if (!m_simulatorAvailable)
        return E_FAIL;
    return m_simulator->SetFileName(strFileName);
}

int CLomarProgram::GetLineCount()
{
    int count = 0;
    // An answer other than S_OK counts as no lines, which makes allLines() return an empty
    // listing.
    if (!m_simulatorAvailable || m_simulator->GetNumberOfLines(&count) != S_OK)
        return 0;
    return count;
}

std::u16string CLomarProgram::GetLine(int line)
{
    BSTR text;
    if (!m_simulatorAvailable || m_simulator->GetLine(line, &text) != S_OK)
        return {};
    return text.text();
}

std::unique_ptr<CLomar_Item> CLomarProgram::ParseLine(std::u16string_view text, int line)
{
    const std::size_t start = LineText::firstNonBlank(text);
    // Blank lines and lines starting with S or s make no item: "  SetDO doA,1;" stops here, while
    // "  PROC p()" goes on.
    if (start == LineText::npos || kvtext::AsciiText::Upper(text[start]) == u'S')
        return nullptr;
    // The qualified name picks the base version; an unqualified call would come back to this
    // override without end.
    return CLomarParser::ParseLine(text, line);
}

std::vector<std::u16string> CLomarProgram::allLines()
{
    std::vector<std::u16string> lines;
    const int count = GetLineCount();
    lines.reserve(static_cast<std::size_t>(count));
    for (int line = 0; line < count; ++line)
        lines.push_back(GetLine(line));
    return lines;
}

std::u16string CLomarProgram::fileName()
{
    BSTR name;
    if (m_simulator->GetFileName(&name) != S_OK)
        return {};
    return name.text();
}

} // namespace torvoprintlomar
