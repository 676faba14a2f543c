/*
 * Parses an on/off instruction line into a monitor value plus the texts needed to rebuild that
 * line. Parse sorts the other switches by whether they stand before or after the first monitor
 * switch and keeps the comment; GetAsLine joins these pieces around the current monitor value. A
 * refused line leaves the earlier monitor value and texts in place.
 */
#include "Components/Model/TorvoLomar/CConfigurationMonitor.h"

#include "Components/Model/TorvoLomar/CConfJ.h"
#include "Components/Model/TorvoLomar/CConfL.h"
#include "Shared/ObjectModel/ItemName.h"

namespace torvolomar {

template <typename T, typename Interface>
HRESULT CConfigurationMonitor<T, Interface>::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = TORVOLOMARLib::parseNotOk;
    kvshared::SplitArguments split;
    // An unclosed last word or an argument that is no switch refuses the line: the call returns
    // S_OK, but the result stays parseNotOk.
    if (!this->SplitInstructionArguments(strLine.view(), &split) || split.lastWordUnclosed ||
        !this->m_lstArguments.empty())
        return S_OK;
    // Cleared because the same object may parse again and the switch texts are built up by
    // appending.
    m_otherSwitchesBefore.clear();
    m_otherSwitchesAfter.clear();
    m_strComment.clear();
    bool monitorSeen = false;
    // For "\A\Off\B:=2" the text before is "\A", the monitor 0 and the text after "\B:=2". For
    // "\On\X\Off" the monitor ends as 0 with "\X" after it, so the line is rewritten as "\Off\X".
    for (std::size_t i = 0; i < split.switches.size(); ++i) {
        const std::u16string& name = split.switches[i];
        if (isMonitorSwitch(name)) {
            m_nMonitor = kvshared::ItemName::equal(name, u"On") ? 1 : 0;
            monitorSeen = true;
            continue;
        }
        // The split yields bare names and values, so the backslash and ":=" are put back here.
        const std::u16string text =
            u"\\" + name + (split.switchValues[i].empty() ? u"" : u":=" + split.switchValues[i]);
        (monitorSeen ? m_otherSwitchesAfter : m_otherSwitchesBefore) += text;
    }
    const std::u16string_view line = strLine.view();
    // The semicolon itself is not kept, since GetAsLine writes one in any case.
    if (split.end < line.size() && line[split.end] == u';')
        m_strComment = std::u16string(line.substr(split.end + 1));
    *nParseResult = TORVOLOMARLib::parseOk;
    return S_OK;
}

template <typename T, typename Interface>
HRESULT CConfigurationMonitor<T, Interface>::GetAsLine(BSTR* strLine)
{
    if (!strLine)
        return E_POINTER;
    const std::u16string monitor = m_nMonitor == 1 ? u"\\On" : u"\\Off";
    *strLine = BSTR(u"    " + std::u16string(T::instructionName) + u" " + m_otherSwitchesBefore + monitor +
                    m_otherSwitchesAfter + u";" + m_strComment);
    return S_OK;
}

template <typename T, typename Interface>
std::span<const com::DispatchMember<T>> CConfigurationMonitor<T, Interface>::dispatchMembers()
{
    using Member = com::DispatchMember<T>;
    namespace id = TORVOLOMARLib::dispid::IConfJ;
    // The id comes from IConfJ for both classes, so CConfL answers to the same number.
    static constexpr auto members = kvshared::joinMembers(
        CConfigurationMonitor::instructionMembers(),
        std::array{
            Member::template propertyGet<&T::get_ConfigurationMonitor>(u"ConfigurationMonitor",
                                                                       id::ConfigurationMonitor),
            Member::template propertyPut<&T::put_ConfigurationMonitor>(u"ConfigurationMonitor",
                                                                       id::ConfigurationMonitor),
        });
    return members;
}

template <typename T, typename Interface>
bool CConfigurationMonitor<T, Interface>::isMonitorSwitch(const std::u16string& name)
{
    return kvshared::ItemName::equal(name, u"On") || kvshared::ItemName::equal(name, u"Off");
}

// The member bodies are visible only here, so a further class built on this template needs its own
// line below.
template class CConfigurationMonitor<CConfJ, TORVOLOMARLib::IConfJ>;
template class CConfigurationMonitor<CConfL, TORVOLOMARLib::IConfL>;

} // namespace torvolomar
