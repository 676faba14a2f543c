#pragma once
// The reasons of a language's categories: every call reads or writes the catalogue in the registry, so every
// client sees the same data. Only the category events are fired from it.

#include "Components/Trace/VynReasons/VynReasonsInterfaces.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace vynreasons {

using VYNREASONSLib::IReasons;

class CReasons : public com::ObjectRoot,
                 public com::DispatchImpl<CReasons, IReasons>,
                 public com::ConnectionPointContainerImpl {
public:
    // A piece of the reasons text that a CR LF ends is cut to this many characters when stored.
    static constexpr std::size_t maximumReasonCharacters = 512;

    CReasons();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CReasons>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT GetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, BSTR* bstrReasons) override;
    HRESULT SetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, const BSTR& bstrReasons) override;
    HRESULT GetCategories(const BSTR& bstrLanguage, BSTR* bstrCategories) override;
    HRESULT AddCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory) override;
    HRESULT RemoveCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory) override;
    HRESULT GetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory,
                                   BSTR* bstrDescription) override;
    HRESULT SetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory,
                                   const BSTR& bstrDescription) override;

private:
    void fireCategoryEvent(DISPID dispid, const BSTR& language, const BSTR& category);
};

} // namespace vynreasons
