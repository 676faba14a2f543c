#pragma once
// The languages of the reasons catalogue and the current language, which the object keeps from its creation
// on. Only the language events are fired from it.

#include "Components/Trace/VynReasons/VynReasonsInterfaces.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace vynreasons {

using VYNREASONSLib::ILanguage;

class CReasonsLanguage : public com::ObjectRoot,
                         public com::DispatchImpl<CReasonsLanguage, ILanguage>,
                         public com::ConnectionPointContainerImpl {
public:
    CReasonsLanguage();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CReasonsLanguage>;
    static std::span<const Member> dispatchMembers();

    // Reads the current language, "eng" when there is none.
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT get_Language(BSTR* pVal) override;
    HRESULT put_Language(const BSTR& newVal) override;
    HRESULT GetLanguages(BSTR* bstrLanguages) override;
    HRESULT Add(const BSTR& bstrLanguage) override;
    HRESULT Remove(const BSTR& bstrLanguage) override;

private:
    void fireLanguageEvent(DISPID dispid, const BSTR& language);

    std::u16string m_language;
};

} // namespace vynreasons
