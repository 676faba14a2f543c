/*
 * Turns a SetBrush line into a brush number with optional values and back into text, and lets the
 * property setters change the same data. Parse fills a separate State and replaces m_state only
 * after every argument has been read; GetAsLine writes m_state in a fixed order. The setters and
 * deleters change one part of m_state first and then go through reportOrPending, whereas Parse and
 * Clean replace the whole state without a change report.
 */
#include "Components/Process/TorvoCoatix/CSetBrush.h"

#include "Components/Process/TorvoCoatix/ProcessNumber.h"

#include "Shared/ObjectModel/ItemName.h"
#include "Shared/ObjectModel/ValueText.h"

namespace torvocoatix {

std::span<const CSetBrush::Member> CSetBrush::dispatchMembers()
{
    namespace id = TORVOCOATIXLib::dispid::ISetBrush;
    // The members common to instructions come first, then those of this class. The joined table is
    // static, so the returned span stays valid after the call.
    static constexpr auto members = kvshared::joinMembers(instructionMembers(), std::array{
        Member::propertyGet<&CSetBrush::get_Brush>(u"Brush", id::Brush),
        Member::propertyPut<&CSetBrush::put_Brush>(u"Brush", id::Brush),
        Member::propertyGet<&CSetBrush::get_HasX>(u"HasX", id::HasX),
        Member::propertyGet<&CSetBrush::get_X>(u"X", id::X),
        Member::propertyPut<&CSetBrush::put_X>(u"X", id::X),
        Member::method<&CSetBrush::DeleteX>(u"DeleteX", id::DeleteX),
        Member::propertyGet<&CSetBrush::get_HasY>(u"HasY", id::HasY),
        Member::propertyGet<&CSetBrush::get_Y>(u"Y", id::Y),
        Member::propertyPut<&CSetBrush::put_Y>(u"Y", id::Y),
        Member::method<&CSetBrush::DeleteY>(u"DeleteY", id::DeleteY),
        Member::propertyGet<&CSetBrush::get_HasZ>(u"HasZ", id::HasZ),
        Member::propertyGet<&CSetBrush::get_Z>(u"Z", id::Z),
        Member::propertyPut<&CSetBrush::put_Z>(u"Z", id::Z),
        Member::method<&CSetBrush::DeleteZ>(u"DeleteZ", id::DeleteZ),
        Member::propertyGet<&CSetBrush::get_HasCNV>(u"HasCNV", id::HasCNV),
        Member::propertyGet<&CSetBrush::get_CNV>(u"CNV", id::CNV),
        Member::propertyPut<&CSetBrush::put_CNV>(u"CNV", id::CNV),
        Member::method<&CSetBrush::DeleteCNV>(u"DeleteCNV", id::DeleteCNV),
        Member::propertyGet<&CSetBrush::get_HasApp>(u"HasApp", id::HasApp),
        Member::propertyGet<&CSetBrush::get_App>(u"App", id::App),
        Member::propertyPut<&CSetBrush::put_App>(u"App", id::App),
        Member::method<&CSetBrush::DeleteApp>(u"DeleteApp", id::DeleteApp),
    });
    return members;
}

// A line that cannot be read in whole leaves the instruction as it was.
HRESULT CSetBrush::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = TORVOLOMARLib::parseNotOk;
    // From here on a rejected line still returns S_OK, with the result left at parseNotOk; callers
    // have to look at both.
    kvshared::SplitArguments split;
    if (!SplitInstructionArguments(strLine.view(), &split) || split.arguments.size() != 1)
        return S_OK;
    // Starting from the defaults means that an option not named in the line ends up absent, even
    // if the instruction held it before.
    State read;
    if (!ProcessNumber::readInteger(split.arguments.front(), read.brush))
        return S_OK;
    // Names and values are matched by index, so the split must deliver one value for each switch.
    for (std::size_t i = 0; i < split.switches.size(); ++i) {
        if (!readOption(read, split.switches[i], split.switchValues[i]))
            return S_OK;
    }
    m_state = read;
    *nParseResult = TORVOLOMARLib::parseOk;
    return S_OK;
}

// Stores one switch in the state being read, and answers false when its value is not a complete
// number, which includes an empty value. If an option occurs twice, the later value replaces the
// earlier one.
bool CSetBrush::readOption(State& state, const std::u16string& name, const std::u16string& value)
{
    using kvshared::ItemName;
    const std::pair<const char16_t*, Position*> positions[] = {
        {u"X", &state.x}, {u"Y", &state.y}, {u"Z", &state.z}, {u"CNV", &state.cnv}};
    for (const auto& [optionName, option] : positions) {
        if (ItemName::equal(name, optionName)) {
            // Marking the option before its value is read does no harm, because Parse drops the
            // whole state when this returns false.
            option->present = 1;
            return ProcessNumber::readReal(value, option->value);
        }
    }
    if (ItemName::equal(name, u"App")) {
        state.hasApp = 1;
        return ProcessNumber::readInteger(value, state.app);
    }
    // A switch with another name does not reject the line; it is not stored, so GetAsLine has
    // nothing to write for it.
    return true;
}

HRESULT CSetBrush::Clean()
{
    // The defaults are brush 0, no option present and an app value of 1.
    m_state = State();
    return S_OK;
}

HRESULT CSetBrush::GetAsLine(BSTR* strLine)
{
    if (!strLine)
        return E_POINTER;
    using kvshared::ValueText;
    // Options come out as X, Y, Z, CNV, App, whatever their order in the line that was read. Brush
    // 2 with X 10 and App 1 gives "    SetBrush 2\X:=10\App:=1;".
    std::u16string line = u"    SetBrush " + ProcessNumber::integerText(m_state.brush);
    const std::pair<const char16_t*, const Position*> positions[] = {
        {u"X", &m_state.x}, {u"Y", &m_state.y}, {u"Z", &m_state.z}, {u"CNV", &m_state.cnv}};
    for (const auto& [name, option] : positions) {
        if (option->present)
            line += u"\\" + std::u16string(name) + u":=" + ValueText::number(option->value);
    }
    if (m_state.hasApp)
        line += u"\\App:=" + ProcessNumber::integerText(m_state.app);
    *strLine = BSTR(line + u";");
    return S_OK;
}

HRESULT CSetBrush::InstructionName(BSTR* strInstruction)
{
    if (!strInstruction)
        return E_POINTER;
    *strInstruction = BSTR(u"SetBrush");
    return S_OK;
}

HRESULT CSetBrush::put_Brush(SHORT value)
{
    m_state.brush = value;
    return reportOrPending();
}

HRESULT CSetBrush::put_App(SHORT value)
{
    m_state.app = value;
    // Setting a value also makes the option present, as putOption does for the real-valued ones;
    // app needs its own code because its flag and number are not held in a Position.
    m_state.hasApp = 1;
    return reportOrPending();
}

HRESULT CSetBrush::putOption(Position& option, double value)
{
    option.value = value;
    option.present = 1;
    return reportOrPending();
}

HRESULT CSetBrush::deleteOption(LONG& present)
{
    // After put_X(5) and DeleteX, get_HasX answers 0 while get_X still answers 5. Deleting an
    // option that is already absent is reported like any other change.
    present = 0;
    return reportOrPending();
}

HRESULT CSetBrush::reportOrPending()
{
    if (!m_pParent.get())
        return E_PENDING;
    return ReportChange();
}

} // namespace torvocoatix
