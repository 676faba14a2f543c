#pragma once
// The version strings of one file, given by path or found from the server registered for a ProgID. Every
// answer is computed from the path on each call.

#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>
#include <string>

namespace torvotools {

class CFileInfo : public com::ObjectRoot, public com::DispatchImpl<CFileInfo, TORVOTOOLSLib::IFileInfo> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CFileInfo>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_Path(BSTR* pVal) override;
    HRESULT put_Path(BSTR value) override;
    HRESULT SetFromProgID(BSTR ProgID) override;
    HRESULT GetProductVersion(BSTR* Version) override;
    HRESULT get_File(BSTR* pVal) override;
    HRESULT GetProductName(BSTR* ProductName) override;
    HRESULT GetFileVersionInfoOn(BSTR Topic, BSTR* Result) override;

private:
    std::string ReadVersionString(const std::string& name) const;
    static std::string serverOfClass(const std::u16string& clsidText, const char16_t* serverKey);

    std::string m_path;
};

} // namespace torvotools
