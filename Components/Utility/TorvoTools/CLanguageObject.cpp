/*
 * Translates between the calling thread's locale and the language names that cross the interface.
 * SelectLanguage opens the dialog and only reports the user's choice; a caller must pass that name
 * to SetThreadLanguage for it to take effect.
 */
#include "Components/Utility/TorvoTools/CLanguageObject.h"

#include "Components/Utility/TorvoTools/CSelectLanguageDialog.h"
#include "Shared/Language/LanguageTable.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/Language/ThreadLocale.h"

namespace torvotools {

using namespace TORVOTOOLSLib;

std::span<const com::InterfaceEntry> CLanguageObject::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CLanguageObject, ILanguage>(),
        com::interfaceEntryVia<CLanguageObject, IDispatch, ILanguage>(),
    };
    return map;
}

std::span<const CLanguageObject::Member> CLanguageObject::dispatchMembers()
{
    namespace id = dispid::ILanguage;
    static constexpr Member members[] = {
        Member::method<&CLanguageObject::SelectLanguage>(u"SelectLanguage", id::SelectLanguage,
                                                         u"strSupportedLanguages"),
        Member::method<&CLanguageObject::GetThreadLanguage>(u"GetThreadLanguage", id::GetThreadLanguage),
        Member::method<&CLanguageObject::SetThreadLanguage>(u"SetThreadLanguage", id::SetThreadLanguage,
                                                            u"strThreadLanguage"),
    };
    return members;
}

HRESULT CLanguageObject::SelectLanguage(BSTR strSupportedLanguages, BSTR* strSelectedLanguage)
{
    if (!strSelectedLanguage)
        return E_POINTER;
    *strSelectedLanguage = BSTR();
    // S_FALSE with a null string stands both for an empty list of languages and for a cancelled
    // dialog. It is a success code, so a caller testing with FAILED does not notice it and has to
    // look at the string or compare with S_OK.
    if (strSupportedLanguages.IsEmpty())
        return S_FALSE;
    // The thread's present language is handed over as the row to select at first.
    CSelectLanguageDialog dialog(strSupportedLanguages.toUtf8(),
                                 QorLanguage::LanguageTable::nameOf(QorLanguage::GetThreadLocale()));
    if (dialog.exec() != QDialog::Accepted)
        return S_FALSE;
    *strSelectedLanguage = BSTR::fromUtf8(dialog.selectedLanguage());
    return S_OK;
}

HRESULT CLanguageObject::GetThreadLanguage(BSTR* strThreadLanguage)
{
    if (!strThreadLanguage)
        return E_POINTER;
    *strThreadLanguage = BSTR::fromUtf8(QorLanguage::LanguageTable::nameOf(QorLanguage::GetThreadLocale()));
    return S_OK;
}

HRESULT CLanguageObject::SetThreadLanguage(BSTR strThreadLanguage)
{
    // The locale is set before the reload, so that the module's texts are loaded again under the
    // new language.
    QorLanguage::SetThreadLocale(QorLanguage::LanguageTable::localeOf(strThreadLanguage.toUtf8()));
    QorLanguage::ModuleLanguage::Reload();
    return S_OK;
}

} // namespace torvotools
