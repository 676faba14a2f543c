#pragma once
// Gathers the program, an extra text and further files for an about box, and shows it on DoModal.

#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>
#include <string>
#include <vector>

namespace torvotools {

class CAboutDlgObject : public com::ObjectRoot, public com::DispatchImpl<CAboutDlgObject, TORVOTOOLSLib::IAboutDlg> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CAboutDlgObject>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_Executable(BSTR* pVal) override;
    HRESULT put_Executable(BSTR value) override;
    HRESULT AddFile(BSTR Path) override;
    HRESULT AddProgID(BSTR ProgID) override;
    HRESULT DoModal(short* Result) override;
    HRESULT get_Info(BSTR* pVal) override;
    HRESULT put_Info(BSTR value) override;

    const std::vector<std::string>& files() const { return m_files; }

private:
    // The path itself when it exists, else beside the executable, else in the program folder; empty when
    // none exists.
    std::string ResolveFilePath(const std::string& path) const;
    void addUnique(const std::string& path);
    static HRESULT createFileInfo(com::ComPtr<TORVOTOOLSLib::IFileInfo>& fileInfo);
    static std::string additionalInformation(TORVOTOOLSLib::IFileInfo& fileInfo,
                                             const std::vector<std::string>& files);

    std::string m_executable;
    std::string m_info;
    std::vector<std::string> m_files;
};

} // namespace torvotools
