#pragma once
// What ConfJ and ConfL share: configuration monitoring switched on or off by "\On" or "\Off", and the line
// writer. T names `instructionName`.
//
// A rewritten line keeps what the model does not hold: switches of other names stay where they stood and
// the comment after ";" is written back.

#include "Components/Model/TorvoLomar/CPlainInstruction.h"
#include "Shared/ObjectModel/ItemName.h"

namespace torvolomar {

template <typename T, typename Interface>
class CConfigurationMonitor : public CPlainInstruction<T, Interface> {
public:

    // The last "\On" or "\Off" counts; without either the monitor keeps its value.
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override
    {
        if (!nParseResult)
            return E_POINTER;
        *nParseResult = TORVOLOMARLib::parseNotOk;
        kvshared::SplitArguments split;
        if (!this->SplitInstructionArguments(strLine.view(), &split) || !this->m_lstArguments.empty())
            return S_OK;
        m_otherSwitchesBefore.clear();
        m_otherSwitchesAfter.clear();
        m_strComment.clear();
        bool monitorSeen = false;
        for (std::size_t i = 0; i < split.switches.size(); ++i) {
            const std::u16string& name = split.switches[i];
            if (isMonitorSwitch(name)) {
                m_nMonitor = kvshared::ItemName::equal(name, u"On") ? 1 : 0;
                monitorSeen = true;
                continue;
            }
            const std::u16string text =
                u"\\" + name + (split.switchValues[i].empty() ? u"" : u":=" + split.switchValues[i]);
            (monitorSeen ? m_otherSwitchesAfter : m_otherSwitchesBefore) += text;
        }
        const std::u16string_view line = strLine.view();
        if (split.end < line.size() && line[split.end] == u';')
            m_strComment = std::u16string(line.substr(split.end + 1));
        *nParseResult = TORVOLOMARLib::parseOk;
        return S_OK;
    }


    // "    <word> \On;" when the monitor holds exactly 1, "\Off" for every other value.
    HRESULT GetAsLine(BSTR* strLine) override
    {
        if (!strLine)
            return E_POINTER;
        const std::u16string monitor = m_nMonitor == 1 ? u"\\On" : u"\\Off";
        *strLine = BSTR(u"    " + std::u16string(T::instructionName) + u" " + m_otherSwitchesBefore + monitor +
                        m_otherSwitchesAfter + u";" + m_strComment);
        return S_OK;
    }

    HRESULT get_ConfigurationMonitor(LONG* value) override { return this->GetField(m_nMonitor, value); }
    HRESULT put_ConfigurationMonitor(LONG value) override { return this->PutField(m_nMonitor, value); }

    static std::span<const com::DispatchMember<T>> dispatchMembers()
    {
        using Member = com::DispatchMember<T>;
        namespace id = TORVOLOMARLib::dispid::IConfJ;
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

protected:
    CConfigurationMonitor() = default;

private:
    static bool isMonitorSwitch(const std::u16string& name)
    {
        return kvshared::ItemName::equal(name, u"On") || kvshared::ItemName::equal(name, u"Off");
    }

    LONG m_nMonitor = 1;
    std::u16string m_otherSwitchesBefore;
    std::u16string m_otherSwitchesAfter;
    std::u16string m_strComment;
};

} // namespace torvolomar
