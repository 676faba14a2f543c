/*
 * Reads a WaitTime line into a time and an in-position flag. Parse demands exactly one argument,
 * resets both fields, reads the time and only then looks at the switches, so the flag is set only
 * on a line whose time could be read.
 */
#include "Components/Model/TorvoLomar/CWaitTime.h"

#include "Components/Model/TorvoLomar/ArgumentNumber.h"

#include "Shared/ObjectModel/ItemName.h"

namespace torvolomar {

HRESULT CWaitTime::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = TORVOLOMARLib::parseNotOk;
    // With any other argument count the fields keep what an earlier line gave them.
    if (!SplitInstructionArguments(strLine.view()) || m_lstArguments.size() != 1)
        return S_OK;
    // The loop below can only set the flag. Without this reset, a line with "\InPos" followed by
    // one without it would leave m_nInPos at 1.
    Clean();
    const std::u16string& text = m_lstArguments.front();
    // Returns with the flag at 0, even if the line carries "\InPos".
    if (text.empty() || !ArgumentNumber::Read(text, 0.0, m_Time))
        return S_OK;
    // Unknown switches are passed over and do not refuse the line.
    for (const std::u16string& name : m_lstSwitches) {
        if (kvshared::ItemName::equal(name, u"InPos"))
            m_nInPos = 1;
    }
    *nParseResult = TORVOLOMARLib::parseOk;
    return S_OK;
}

HRESULT CWaitTime::Clean()
{
    m_Time = 0.0;
    m_nInPos = 0;
    return S_OK;
}

std::span<const com::DispatchMember<CWaitTime>> CWaitTime::dispatchMembers()
{
    using Member = com::DispatchMember<CWaitTime>;
    namespace id = TORVOLOMARLib::dispid::IWaitTime;
    static constexpr auto members = kvshared::joinMembers(instructionMembers(), std::array{
        Member::propertyGet<&CWaitTime::get_Time>(u"Time", id::Time),
        Member::propertyPut<&CWaitTime::put_Time>(u"Time", id::Time),
        Member::propertyGet<&CWaitTime::get_InPos>(u"InPos", id::InPos),
        Member::propertyPut<&CWaitTime::put_InPos>(u"InPos", id::InPos),
    });
    return members;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CWaitTime>(REFIID, void**);
