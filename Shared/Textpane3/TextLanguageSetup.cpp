/*
 * Sets up the control's language object, reached through the source document, and then loads the
 * word lists if asked. Each call's result is checked, so a failure throws and leaves the settings
 * made before it in place.
 */
#include "Shared/Textpane3/TextLanguageSetup.h"

#include "Platform/Com/BstrPath.h"
#include "Shared/Textpane3/CTextpane3.h"
#include "Platform/Com/ComError.h"
#include "Platform/Files/StandardLocations.h"

namespace kelvane {

using namespace TextpaneLib;

namespace {

// The flag the control takes for words that match without regard to case.
constexpr LONG languageFlags = 16;

// The position in this list is the word class given to the control: 0 for reserved words up to 3
// for data types. Reordering the files would change the classes.
constexpr const char* wordListFiles[] = {
    "LomarReservedWords.rw",
    "LomarInstructions.rw",
    "LomarFunctions.rw",
    "LomarDataTypes.rw",
};

} // namespace

std::filesystem::path TextLanguageSetup::WordListFolder()
{
    return platform::StandardLocations::programFolder() / "Qor" / "Zidarudu" / "Yx" / "Lomar Editor";
}

void TextLanguageSetup::Apply(CTextpane3& textpane, bool loadWordLists)
{
    const com::ComPtr<ISourceDocument> document = textpane.GetSourceDocument();
    if (!document)
        throw com::ComError(E_POINTER);
    com::ComPtr<IDispatch> languageObject;
    com::ComError::check(document->GetLanguage(languageObject.put()));
    com::ComPtr<ISourceLanguage> language;
    // A call that succeeds but hands back no object is treated as a failure too.
    com::ComError::check(languageObject ? languageObject.queryInterface(language) : E_POINTER);
    com::ComError::check(language->SetLineComment(BSTR(u"!")));
    com::ComError::check(language->SetStringDelimiter(BSTR(u"\"")));
    com::ComError::check(language->SetFlags(languageFlags));
    if (!loadWordLists)
        return;
    LONG wordClass = 0;
    for (const char* file : wordListFiles)
        com::ComError::check(language->LoadWordList(wordClass++, com::fromPath(WordListFolder() / file)));
}

} // namespace kelvane
