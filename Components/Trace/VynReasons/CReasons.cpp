/*
 * Keeps reason texts by language and category in the registry. A language key holds the list of
 * its categories; each category has a key below it with its reasons and a description. Both lists
 * are stored alike, as a count and values numbered from 1. Each call builds the path, opens the
 * key afresh and keeps nothing in the object, and registry results are returned as they are,
 * without conversion to HRESULT failure codes. Adding and removing a category changes both the
 * list and the category's key, and is announced to the sinks of the reasons events.
 */
#include "Components/Trace/VynReasons/CReasons.h"

#include "Components/Trace/VynReasons/ReasonsKey.h"
#include "Platform/Com/local/ExeModule.h"

#include <vector>

namespace vynreasons {

using namespace VYNREASONSLib;

namespace {

// These names are what is stored in the registry: lists written under other names would no longer
// be found.
const std::u16string reasonsCount = u"Reasons";
const std::u16string reasonPrefix = u"R";
const std::u16string categoriesCount = u"Categories";
const std::u16string categoryPrefix = u"Cat";

// Splits at each CR LF and never returns an empty vector. "a\r\nb" gives "a" and "b"; "a\r\n"
// gives "a" and an empty piece, since start is then 3, the length of the text, where substr still
// yields an empty string. Empty text gives one empty piece.
std::vector<std::u16string> piecesOf(std::u16string_view text)
{
    std::vector<std::u16string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, std::min(end - start, CReasons::maximumReasonCharacters)));
        start = end + 2;
    }
}

// Opens L\C.
LONG openCategory(const BSTR& language, const BSTR& category, ReasonsKey& key)
{
    // If no path can be made from the names, the key stays unopened and the caller gets the code
    // of that failure.
    std::u16string path;
    const LONG result = ReasonsKey::path(path, language.view(), category.view());
    return result == ERROR_SUCCESS ? key.open(path) : result;
}

// Opens L, and names L\C.
LONG openLanguageOf(const BSTR& language, const BSTR& category, ReasonsKey& key, std::u16string& categoryPath)
{
    std::u16string languagePath;
    // The category's path is made first, so a category name that is refused ends the call before
    // the language key is opened. The caller needs this path later to create or delete the
    // category's own key.
    LONG result = ReasonsKey::path(categoryPath, language.view(), category.view());
    if (result == ERROR_SUCCESS)
        result = ReasonsKey::path(languagePath, language.view());
    return result == ERROR_SUCCESS ? key.open(languagePath) : result;
}

} // namespace

CReasons::CReasons() : ConnectionPointContainerImpl({IID__IReasonsEvents, IID__ILanguageEvents}) {}

std::span<const com::InterfaceEntry> CReasons::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CReasons, IReasons>(),
        com::interfaceEntryVia<CReasons, IDispatch, IReasons>(),
        com::interfaceEntry<CReasons, IConnectionPointContainer>(),
    };
    return map;
}

std::span<const CReasons::Member> CReasons::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CReasons::GetReasons>(u"GetReasons", DISPID_GetReasons,
                                              u"bstrLanguage,bstrCategory,bstrReasons"),
        Member::method<&CReasons::SetReasons>(u"SetReasons", DISPID_SetReasons,
                                              u"bstrLanguage,bstrCategory,bstrReasons"),
        Member::method<&CReasons::GetCategories>(u"GetCategories", DISPID_GetCategories,
                                                 u"bstrLanguage,bstrCategories"),
        Member::method<&CReasons::AddCategory>(u"AddCategory", DISPID_AddCategory, u"bstrLanguage,bstrCategory"),
        Member::method<&CReasons::RemoveCategory>(u"RemoveCategory", DISPID_RemoveCategory,
                                                  u"bstrLanguage,bstrCategory"),
        Member::method<&CReasons::GetCategoryDescription>(u"GetCategoryDescription", DISPID_GetCategoryDescription,
                                                          u"bstrLanguage,bstrCategory,bstrDescription"),
        Member::method<&CReasons::SetCategoryDescription>(u"SetCategoryDescription", DISPID_SetCategoryDescription,
                                                          u"bstrLanguage,bstrCategory,bstrDescription"),
    };
    return members;
}

HRESULT CReasons::FinalConstruct()
{
    // Each object holds one lock on the module for its lifetime. FinalRelease gives it back, so
    // the two calls must stay paired.
    com::ExeModule::instance().Lock();
    return S_OK;
}

void CReasons::FinalRelease()
{
    com::ExeModule::instance().Unlock();
}

HRESULT CReasons::GetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, BSTR* bstrReasons)
{
    if (bstrLanguage.IsNull() || bstrCategory.IsNull() || !bstrReasons)
        return E_POINTER;
    *bstrReasons = BSTR();
    // The result was cleared above, so when the key cannot be opened the caller gets a null string
    // and not its old text.
    ReasonsKey key;
    const LONG result = openCategory(bstrLanguage, bstrCategory, key);
    if (result == ERROR_SUCCESS)
        *bstrReasons = key.list(reasonsCount, reasonPrefix);
    return result;
}

// The new list is written over the old one first and only then is the old list's surplus removed, so that a
// failing write never leaves the category without its reasons.
HRESULT CReasons::SetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, const BSTR& bstrReasons)
{
    if (bstrLanguage.IsNull() || bstrCategory.IsNull() || bstrReasons.IsNull())
        return E_POINTER;
    ReasonsKey key;
    LONG result = openCategory(bstrLanguage, bstrCategory, key);
    if (result != ERROR_SUCCESS)
        return result;
    // The old count has to be read before setCount replaces it, as it alone tells how many surplus
    // values there are to remove.
    const DWORD oldCount = key.count(reasonsCount);
    const std::vector<std::u16string> pieces = piecesOf(bstrReasons.view());
    const auto newCount = static_cast<DWORD>(pieces.size());
    // Values are numbered from 1 and pieces from 0. The first failure ends this loop and also
    // keeps the steps below from running.
    for (DWORD number = 1; number <= newCount && result == ERROR_SUCCESS; ++number)
        result = key.setText(ReasonsKey::numbered(reasonPrefix, number), pieces[number - 1]);
    // The count follows the texts, so it never covers a number that has not been written. If a
    // list of 3 is to become 5 and the fourth write fails, the count still says 3.
    if (result == ERROR_SUCCESS)
        result = key.setCount(reasonsCount, newCount);
    // Going from 5 reasons to 3 deletes numbers 4 and 5; a list that grows or keeps its length
    // skips this loop. A deletion that fails leaves only values beyond the new count.
    for (DWORD number = newCount + 1; number <= oldCount && result == ERROR_SUCCESS; ++number)
        result = key.deleteValue(ReasonsKey::numbered(reasonPrefix, number));
    return result;
}

HRESULT CReasons::GetCategories(const BSTR& bstrLanguage, BSTR* bstrCategories)
{
    if (bstrLanguage.IsNull() || !bstrCategories)
        return E_POINTER;
    *bstrCategories = BSTR();
    // The names come from the list in the language key, not from the keys below it, so a category
    // that is missing from the list is not returned.
    std::u16string path;
    ReasonsKey key;
    LONG result = ReasonsKey::path(path, bstrLanguage.view());
    if (result == ERROR_SUCCESS)
        result = key.open(path);
    if (result == ERROR_SUCCESS)
        *bstrCategories = key.list(categoriesCount, categoryPrefix);
    return result;
}

HRESULT CReasons::AddCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory)
{
    if (bstrLanguage.IsNull() || bstrCategory.IsNull())
        return E_POINTER;
    std::u16string categoryPath;
    ReasonsKey language;
    // The language key has to open, or nothing is added.
    LONG result = openLanguageOf(bstrLanguage, bstrCategory, language, categoryPath);
    if (result != ERROR_SUCCESS)
        return result;
    // Positions start at 1, so 0 means not listed yet. A category that is already listed is not
    // added twice, but its key is still created below, so a repeated call can make up for a
    // creation that failed.
    if (language.find(categoriesCount, categoryPrefix, bstrCategory.view()) == 0) {
        result = language.append(categoriesCount, categoryPrefix, bstrCategory.view());
        if (result != ERROR_SUCCESS)
            return result;
    }
    ReasonsKey category;
    result = category.create(categoryPath);
    fireCategoryEvent(DISPID_OnCategoryCreated, bstrLanguage, bstrCategory);
    return result;
}

HRESULT CReasons::RemoveCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory)
{
    if (bstrLanguage.IsNull() || bstrCategory.IsNull())
        return E_POINTER;
    std::u16string categoryPath;
    ReasonsKey language;
    LONG result = openLanguageOf(bstrLanguage, bstrCategory, language, categoryPath);
    if (result != ERROR_SUCCESS)
        return result;
    // A category that is not in the list is no error: the list stays as it is and the key is still
    // deleted.
    if (const DWORD position = language.find(categoriesCount, categoryPrefix, bstrCategory.view()); position > 0) {
        result = language.removeAt(categoriesCount, categoryPrefix, position);
        if (result != ERROR_SUCCESS)
            return result;
    }
    // The list entry goes first, so a failure here leaves a key that is no longer listed. Calling
    // again finds no position and comes straight back to this deletion.
    result = ReasonsKey::deleteTree(categoryPath);
    // Sinks hear of the removal only once the key is really gone.
    if (result == ERROR_SUCCESS)
        fireCategoryEvent(DISPID_OnCategoryRemoved, bstrLanguage, bstrCategory);
    return result;
}

HRESULT CReasons::GetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory, BSTR* bstrDescription)
{
    if (bstrLanguage.IsNull() || bstrCategory.IsNull() || !bstrDescription)
        return E_POINTER;
    *bstrDescription = BSTR(u"");
    ReasonsKey key;
    const LONG result = openCategory(bstrLanguage, bstrCategory, key);
    if (result != ERROR_SUCCESS)
        return result;
    // A description that was never stored is reported as ERROR_FILE_NOT_FOUND, with the empty
    // string set above as the result. One stored as empty text gives the same string but S_OK.
    const std::optional<std::u16string> description = key.text(u"Description");
    if (!description)
        return ERROR_FILE_NOT_FOUND;
    *bstrDescription = BSTR(*description);
    return S_OK;
}

HRESULT CReasons::SetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory,
                                         const BSTR& bstrDescription)
{
    if (bstrLanguage.IsNull() || bstrCategory.IsNull() || bstrDescription.IsNull())
        return E_POINTER;
    ReasonsKey key;
    if (openCategory(bstrLanguage, bstrCategory, key) == ERROR_SUCCESS)
        key.setText(u"Description", bstrDescription.view());
    return S_OK;
}

// Arguments go in reversed order, as dispatch calls take them.
void CReasons::fireCategoryEvent(DISPID dispid, const BSTR& language, const BSTR& category)
{
    // A sink's handler thus receives the language first and the category second.
    VARIANT arguments[] = {VARIANT(category), VARIANT(language)};
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    // A sink that fails does not keep the event from the others, and its failure does not reach
    // the caller of AddCategory or RemoveCategory.
    connectionPoint(IID__IReasonsEvents).fireInvoke(dispid, parameters, com::FiringPolicy::continuePastFailures);
}

} // namespace vynreasons
