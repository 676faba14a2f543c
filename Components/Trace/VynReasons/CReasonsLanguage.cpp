/*
 * Keeps the catalogue's list of languages in the registry and one current language in each object.
 * Add and Remove first turn the language into a checked key path, then change the numbered list in
 * the reasons key, then the language's own key, and fire an event for the change. The list is read
 * from the registry at each call, so objects share it. The current language is a copy taken at
 * construction, so a put on one object does not show in others that already exist.
 */
#include "Components/Trace/VynReasons/CReasonsLanguage.h"

#include "Components/Trace/VynReasons/ReasonsKey.h"
#include "Platform/Com/local/ExeModule.h"

namespace vynreasons {

using namespace VYNREASONSLib;

namespace {

// With two languages the reasons key holds Languages = 2, Lang1 and Lang2.
const std::u16string languagesCount = u"Languages";
const std::u16string languagePrefix = u"Lang";

// Opens the reasons key (creating it when asked), and names the language's key.
LONG openReasons(const BSTR& language, bool create, ReasonsKey& key, std::u16string& languagePath)
{
    // The name is checked before the registry is touched: "" or "a\b" comes back as 123 and
    // creates nothing.
    const LONG result = ReasonsKey::path(languagePath, language.view());
    if (result != ERROR_SUCCESS)
        return result;
    // Add creates, so it works on an empty registry; Remove only opens, so a missing catalogue
    // gives its error code and stays missing.
    return create ? key.create(u"") : key.open(u"");
}

} // namespace

CReasonsLanguage::CReasonsLanguage() : ConnectionPointContainerImpl({IID__IReasonsEvents, IID__ILanguageEvents}) {}

std::span<const com::InterfaceEntry> CReasonsLanguage::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CReasonsLanguage, ILanguage>(),
        com::interfaceEntryVia<CReasonsLanguage, IDispatch, ILanguage>(),
        com::interfaceEntry<CReasonsLanguage, IConnectionPointContainer>(),
    };
    return map;
}

std::span<const CReasonsLanguage::Member> CReasonsLanguage::dispatchMembers()
{
    // Get and put share one dispid, as Automation tells them apart by the invoke flags.
    static constexpr Member members[] = {
        Member::propertyGet<&CReasonsLanguage::get_Language>(u"Language", DISPID_Language),
        Member::propertyPut<&CReasonsLanguage::put_Language>(u"Language", DISPID_Language),
        Member::method<&CReasonsLanguage::GetLanguages>(u"GetLanguages", DISPID_GetLanguages, u"bstrLanguages"),
        Member::method<&CReasonsLanguage::Add>(u"Add", DISPID_Add, u"bstrLanguage"),
        Member::method<&CReasonsLanguage::Remove>(u"Remove", DISPID_Remove, u"bstrLanguage"),
    };
    return members;
}

HRESULT CReasonsLanguage::FinalConstruct()
{
    // Paired with the Unlock in FinalRelease: the object holds the module for as long as it lives.
    com::ExeModule::instance().Lock();
    ReasonsKey key;
    // A failed create and a missing value both end as "eng", which is not written back. A stored
    // empty text counts as present and is kept.
    const std::optional<std::u16string> language = key.create(u"") == ERROR_SUCCESS ? key.text(u"Language")
                                                                                     : std::nullopt;
    m_language = language.value_or(u"eng");
    return S_OK;
}

void CReasonsLanguage::FinalRelease()
{
    com::ExeModule::instance().Unlock();
}

HRESULT CReasonsLanguage::get_Language(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BSTR(m_language);
    return S_OK;
}

HRESULT CReasonsLanguage::put_Language(const BSTR& newVal)
{
    if (newVal.IsNull())
        return E_POINTER;
    // Objects created later read the stored value in FinalConstruct.
    m_language = newVal.view();
    ReasonsKey key;
    if (key.create(u"") == ERROR_SUCCESS)
        key.setText(u"Language", m_language);
    return S_OK;
}

HRESULT CReasonsLanguage::GetLanguages(BSTR* bstrLanguages)
{
    if (!bstrLanguages)
        return E_POINTER;
    // A missing reasons key is answered like an empty list, with a null string and success.
    ReasonsKey key;
    *bstrLanguages = key.open(u"") == ERROR_SUCCESS ? key.list(languagesCount, languagePrefix) : BSTR();
    return S_OK;
}

HRESULT CReasonsLanguage::Add(const BSTR& bstrLanguage)
{
    if (bstrLanguage.IsNull())
        return E_POINTER;
    std::u16string path;
    ReasonsKey reasons;
    LONG result = openReasons(bstrLanguage, true, reasons, path);
    if (result != ERROR_SUCCESS)
        return result;
    // Positions start at 1, so 0 means not listed. A listed language is left alone, without a
    // second entry or an event.
    if (reasons.find(languagesCount, languagePrefix, bstrLanguage.view()) > 0)
        return S_OK;
    result = reasons.append(languagesCount, languagePrefix, bstrLanguage.view());
    if (result != ERROR_SUCCESS)
        return result;
    ReasonsKey language;
    result = language.create(path);
    fireLanguageEvent(DISPID_OnLanguageAdded, bstrLanguage);
    return result;
}

HRESULT CReasonsLanguage::Remove(const BSTR& bstrLanguage)
{
    if (bstrLanguage.IsNull())
        return E_POINTER;
    std::u16string path;
    ReasonsKey reasons;
    LONG result = openReasons(bstrLanguage, false, reasons, path);
    if (result != ERROR_SUCCESS)
        return result;
    const DWORD position = reasons.find(languagesCount, languagePrefix, bstrLanguage.view());
    if (position == 0)
        return S_OK;
    // The key with its categories is deleted only once the entry is off the list, and the event
    // needs both steps to succeed.
    result = reasons.removeAt(languagesCount, languagePrefix, position);
    if (result == ERROR_SUCCESS)
        result = ReasonsKey::deleteTree(path);
    if (result == ERROR_SUCCESS)
        fireLanguageEvent(DISPID_OnLanguageRemoved, bstrLanguage);
    return result;
}

void CReasonsLanguage::fireLanguageEvent(DISPID dispid, const BSTR& language)
{
    // The parameters only point at this variant, so it has to outlive the call.
    VARIANT argument(language);
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    connectionPoint(IID__ILanguageEvents).fireInvoke(dispid, parameters, com::FiringPolicy::continuePastFailures);
}

} // namespace vynreasons
