#pragma once
// The typed proxies of IReasons and ILanguage for clients in other processes than the reasons server.

#include "Components/Trace/VynReasons/VynReasonsInterfaces.h"
#include "Platform/Com/local/DispatchTypedProxy.h"

namespace kvshared {

class ReasonsProxy final : public com::DispatchTypedProxy<VYNREASONSLib::IReasons> {
public:
    using DispatchTypedProxy::DispatchTypedProxy;

    // Makes both proxies known to the component layer; once per process is enough, more does no harm.
    static void registerFactories();

    HRESULT GetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, BSTR* bstrReasons) override;
    HRESULT SetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, const BSTR& bstrReasons) override;
    HRESULT GetCategories(const BSTR& bstrLanguage, BSTR* bstrCategories) override;
    HRESULT AddCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory) override;
    HRESULT RemoveCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory) override;
    HRESULT GetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory,
                                   BSTR* bstrDescription) override;
    HRESULT SetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory,
                                   const BSTR& bstrDescription) override;
};

class LanguageProxy final : public com::DispatchTypedProxy<VYNREASONSLib::ILanguage> {
public:
    using DispatchTypedProxy::DispatchTypedProxy;

    HRESULT get_Language(BSTR* pVal) override;
    HRESULT put_Language(const BSTR& newVal) override;
    HRESULT GetLanguages(BSTR* bstrLanguages) override;
    HRESULT Add(const BSTR& bstrLanguage) override;
    HRESULT Remove(const BSTR& bstrLanguage) override;
};

} // namespace kvshared
