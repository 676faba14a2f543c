#pragma once
// Reads and sets the language of the calling thread and lets the user choose one. Stores no choice: the
// thread's locale is the only state it changes.

#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>

namespace torvotools {

class CLanguageObject : public com::ObjectRoot, public com::DispatchImpl<CLanguageObject, TORVOTOOLSLib::ILanguage> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CLanguageObject>;
    static std::span<const Member> dispatchMembers();

    HRESULT SelectLanguage(BSTR strSupportedLanguages, BSTR* strSelectedLanguage) override;
    HRESULT GetThreadLanguage(BSTR* strThreadLanguage) override;
    HRESULT SetThreadLanguage(BSTR strThreadLanguage) override;
};

} // namespace torvotools
