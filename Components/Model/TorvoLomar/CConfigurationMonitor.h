#pragma once
// What ConfJ and ConfL share: configuration monitoring switched on or off by "\On" or "\Off", and the line
// writer. T names `instructionName`. The members are compiled once, in CConfigurationMonitor.cpp, for both.
//
// A rewritten line keeps what the model does not hold: switches of other names stay where they stood and
// the comment after ";" is written back.

#include "Components/Model/TorvoLomar/CPlainInstruction.h"

namespace torvolomar {

template <typename T, typename Interface>
class CConfigurationMonitor : public CPlainInstruction<T, Interface> {
public:
    // The last "\On" or "\Off" counts; without either the monitor keeps its value.
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    // "    <word> \On;" when the monitor holds exactly 1, "\Off" for every other value.
    HRESULT GetAsLine(BSTR* strLine) override;

    HRESULT get_ConfigurationMonitor(LONG* value) override { return this->GetField(m_nMonitor, value); }
    HRESULT put_ConfigurationMonitor(LONG value) override { return this->PutField(m_nMonitor, value); }

    static std::span<const com::DispatchMember<T>> dispatchMembers();

protected:
    CConfigurationMonitor() = default;

private:
    static bool isMonitorSwitch(const std::u16string& name);

    LONG m_nMonitor = 1;
    std::u16string m_otherSwitchesBefore;
    std::u16string m_otherSwitchesAfter;
    std::u16string m_strComment;
};

} // namespace torvolomar
