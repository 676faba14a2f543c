/*
 * Forwards typed calls about reasons, categories and languages as dispatch calls by number, each
 * argument wrapped in a VARIANT. Text results are written to the output pointer even after a
 * failed call, so the HRESULT, not the text, tells whether the call worked. The language property
 * goes straight to generic()->Invoke with the property-get or property-put flag; the other calls
 * go through invoke.
 */
#include "Shared/AuditLog/ReasonsProxy.h"

#include "Platform/Com/local/ProxyFactories.h"

namespace kvshared {

using namespace VYNREASONSLib;

namespace {

// The text of a call's result: null when the call gave no text.
BSTR textOrNull(const VARIANT& value)
{
    return value.vt() == VT_BSTR ? value.bstrVal() : BSTR();
}

} // namespace

void ReasonsProxy::registerFactories()
{
    com::ProxyFactories::add(IID_IReasons, &com::TypedProxy<IReasons>::create<ReasonsProxy>);
    com::ProxyFactories::add(IID_ILanguage, &com::TypedProxy<ILanguage>::create<LanguageProxy>);
}

HRESULT ReasonsProxy::GetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, BSTR* bstrReasons)
{
    // Checked before the call, so nothing is sent for a result that has nowhere to go.
    if (!bstrReasons)
        return E_POINTER;
    VARIANT reasons;
    // The output is set whatever hr says: without a text in the result, the caller's old value is
    // replaced by null.
    const HRESULT hr = invoke(DISPID_GetReasons, {VARIANT(bstrLanguage), VARIANT(bstrCategory)}, &reasons);
    *bstrReasons = textOrNull(reasons);
    return hr;
}

HRESULT ReasonsProxy::SetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, const BSTR& bstrReasons)
{
    // The reasons travel as one text, which the proxy neither splits nor checks.
    return invoke(DISPID_SetReasons, {VARIANT(bstrLanguage), VARIANT(bstrCategory), VARIANT(bstrReasons)});
}

HRESULT ReasonsProxy::GetCategories(const BSTR& bstrLanguage, BSTR* bstrCategories)
{
    if (!bstrCategories)
        return E_POINTER;
    VARIANT categories;
    const HRESULT hr = invoke(DISPID_GetCategories, {VARIANT(bstrLanguage)}, &categories);
    *bstrCategories = textOrNull(categories);
    return hr;
}

HRESULT ReasonsProxy::AddCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory)
{
    return invoke(DISPID_AddCategory, {VARIANT(bstrLanguage), VARIANT(bstrCategory)});
}

HRESULT ReasonsProxy::RemoveCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory)
{
    return invoke(DISPID_RemoveCategory, {VARIANT(bstrLanguage), VARIANT(bstrCategory)});
}

HRESULT ReasonsProxy::GetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory,
                                             BSTR* bstrDescription)
{
    if (!bstrDescription)
        return E_POINTER;
    VARIANT description;
    // A missing description becomes an empty text, whereas GetReasons and GetCategories give null
    // for a missing result.
    const HRESULT hr =
        invoke(DISPID_GetCategoryDescription, {VARIANT(bstrLanguage), VARIANT(bstrCategory)}, &description);
    *bstrDescription = description.vt() == VT_BSTR ? description.bstrVal() : BSTR(u"");
    return hr;
}

HRESULT ReasonsProxy::SetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory,
                                             const BSTR& bstrDescription)
{
    return invoke(DISPID_SetCategoryDescription,
                  {VARIANT(bstrLanguage), VARIANT(bstrCategory), VARIANT(bstrDescription)});
}

HRESULT LanguageProxy::get_Language(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    VARIANT language;
    DISPPARAMS none{};
    // IID_NULL is the value Invoke reserves for its second parameter. The two null pointers at the
    // end decline exception details and the index of a bad argument, so the HRESULT is the only
    // sign of failure.
    const HRESULT hr = generic()->Invoke(DISPID_Language, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                         &none, &language, nullptr, nullptr);
    *pVal = textOrNull(language);
    return hr;
}

HRESULT LanguageProxy::put_Language(const BSTR& newVal)
{
    // DISPPARAMS points at a writable VARIANT, so the const text goes into a local one that lives
    // until Invoke returns.
    VARIANT value(newVal);
    DISPID named = DISPID_PROPERTYPUT;
    // One argument in all, one of them named: a property put must name its value
    // DISPID_PROPERTYPUT.
    DISPPARAMS parameters{&value, &named, 1, 1};
    VARIANT ignored;
    return generic()->Invoke(DISPID_Language, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters,
                             &ignored, nullptr, nullptr);
}

HRESULT LanguageProxy::GetLanguages(BSTR* bstrLanguages)
{
    if (!bstrLanguages)
        return E_POINTER;
    VARIANT languages;
    // The same null rule as in get_Language applies here: no text in the result gives a null
    // output.
    const HRESULT hr = invoke(DISPID_GetLanguages, {}, &languages);
    *bstrLanguages = textOrNull(languages);
    return hr;
}

HRESULT LanguageProxy::Add(const BSTR& bstrLanguage)
{
    return invoke(DISPID_Add, {VARIANT(bstrLanguage)});
}

HRESULT LanguageProxy::Remove(const BSTR& bstrLanguage)
{
    return invoke(DISPID_Remove, {VARIANT(bstrLanguage)});
}

} // namespace kvshared
