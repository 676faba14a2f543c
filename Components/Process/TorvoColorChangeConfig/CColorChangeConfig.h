#pragma once
// The I/O configuration of colour changes: a signal list read from and written to one small text file,
// whose lines it keeps in a line store of the line-array editor, and edited in a modal dialog.

#include "Components/Process/TorvoColorChangeConfig/SignalList.h"
#include "Components/Process/TorvoColorChangeConfig/TorvoColorChangeConfigInterfaces.h"
#include "Components/Text/TorvoEditor/TorvoEditorInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace torvocolorchangeconfig {

class CColorChangeConfig : public com::ObjectRoot,
                           public com::DispatchImpl<CColorChangeConfig, TORVOCOLORCHANGECONFIGLib::IColorChangeConfig> {
public:
    static constexpr const char* notInstalledText =
        "TorvoColorChangeConfig.dll or one of it's components not installed properly!";

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CColorChangeConfig>;
    static std::span<const Member> dispatchMembers();

    // Creates the line store; without it the object still exists and its file members answer S_FALSE.
    HRESULT FinalConstruct();

    HRESULT New() override;
    HRESULT Open(const BSTR& strFile) override;
    HRESULT Save() override;
    HRESULT SaveAs(const BSTR& strFile) override;
    HRESULT Configure() override;
    HRESULT GetNumberOfSignals(int* nSignals) override;
    HRESULT GetSignalName(int nSignal, BSTR* strName) override;
    HRESULT GetSignalType(int nSignal, BSTR* strType) override;
    HRESULT GetSignalAlias(int nSignal, BSTR* strAlias) override;
    HRESULT GetInterlockListFor(const BSTR& strSignal, BSTR* strLockedByList) override;

private:
    bool readLines();
    HRESULT signalText(int nSignal, BSTR* text, const std::u16string& (SignalList::*field)(int) const) const;

    com::ComPtr<TorvoEditorLib::IEditor> m_lineStore;
    BSTR m_fileName;
    SignalList m_signals;
};

} // namespace torvocolorchangeconfig
