/*
 * Reads a SingArea line into one flag, from which both IsOff and IsWrist are answered. The base
 * splits the line into arguments and switches, and Parse then looks only at the switches.
 */
#include "Components/Model/TorvoLomar/CSingArea.h"

#include "Shared/ObjectModel/ItemName.h"

namespace torvolomar {

// The last "\Wrist" or "\Off" counts; without either the flag keeps its value.
HRESULT CSingArea::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = TORVOLOMARLib::parseNotOk;
    // A refused line still returns S_OK, since the verdict travels in nParseResult. One plain
    // argument is enough to refuse it, and the flag is then untouched.
    if (!SplitInstructionArguments(strLine.view()) || !m_lstArguments.empty())
        return S_OK;
    // Given "\Wrist" and then "\Off", m_nWrist goes to 1 and then to 0, so IsOff reads 1 and
    // IsWrist 0.
    for (const std::u16string& name : m_lstSwitches) {
        if (kvshared::ItemName::equal(name, u"Wrist"))
            m_nWrist = 1;
        else if (kvshared::ItemName::equal(name, u"Off"))
            m_nWrist = 0;
    }
    *nParseResult = TORVOLOMARLib::parseOk;
    return S_OK;
}

std::span<const com::DispatchMember<CSingArea>> CSingArea::dispatchMembers()
{
    using Member = com::DispatchMember<CSingArea>;
    namespace id = TORVOLOMARLib::dispid::ISingArea;
    static constexpr auto members = kvshared::joinMembers(instructionMembers(), std::array{
        Member::propertyGet<&CSingArea::get_IsOff>(u"IsOff", id::IsOff),
        Member::propertyPut<&CSingArea::put_IsOff>(u"IsOff", id::IsOff),
        Member::propertyGet<&CSingArea::get_IsWrist>(u"IsWrist", id::IsWrist),
        Member::propertyPut<&CSingArea::put_IsWrist>(u"IsWrist", id::IsWrist),
    });
    return members;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CSingArea>(REFIID, void**);
