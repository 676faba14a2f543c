// Any file loads or fails without harm, plain or enciphered: an enciphered file that does not decipher to a
// document fails with the decipher error. Every document that loads is saved plain and enciphered, and each
// file loads back into the same document (a plain file gains a declaration when the document has none).

#include "fuzz/FuzzCheck.h"

#include "Components/Utility/QorXml/CXmlDocument.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ErrorObject.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Document = QORXMLLib::IQorXmlDocument;
using QORXMLLib::resFileError;
using QORXMLLib::resOk;

constexpr std::string_view decipherError = "cannot decipher: wrong pass phrase or damaged file";

// The pass phrase is a setting: the store is one of our own, so the built-in phrase serves.
struct Files {
    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder folder;
};

Files& files()
{
    static Files kept;
    return kept;
}

com::ComPtr<Document> newDocument(bool enciphered)
{
    com::ComPtr<Document> document;
    kelvanefuzz::require(com::ComObject<qorxml::CXmlDocument>::createFor(QORXMLLib::IID_IQorXmlDocument,
                                                                         document.putVoid()) == S_OK,
                         "a document is made");
    document->put_CryptEnabled(enciphered ? 1 : 0);
    return document;
}

BSTR pathOf(std::string_view name)
{
    return BSTR::fromUtf8(files().folder.file(name).string());
}

std::string xmlOf(Document& document)
{
    BSTR xml;
    document.GetXml(&xml);
    return xml.toUtf8();
}

// The file's load result, after checking that a failure says what failed.
int load(Document& document, std::string_view name, const std::string& bytes)
{
    int result = -1;
    const HRESULT answer = document.Load(pathOf(name), &result);
    if (answer == E_FAIL)
        kelvanefuzz::require(com::ErrorObject::takenDescription().toUtf8() == decipherError,
                             "a file that does not decipher says so", bytes);
    else
        kelvanefuzz::require(answer == S_OK, "a load answers S_OK or the decipher error", bytes);
    kelvanefuzz::require(result == resOk || result == resFileError, "a load gives a file result", bytes);
    return result;
}

// Whether a declaration stands before the document's first element, as the writer looks for one.
bool declaredBeforeTheFirstElement(const std::string& xml)
{
    const std::size_t declaration = xml.find("<?xml");
    std::size_t element = xml.find('<');
    while (element != std::string::npos && element + 1 < xml.size() && (xml[element + 1] == '?' || xml[element + 1] == '!'))
        element = xml.find('<', element + 1);
    return declaration != std::string::npos && declaration <= element;
}

// A plain file starts with a declaration when the document has none before its first element.
std::string withoutAddedDeclaration(const std::string& reloaded, const std::string& original)
{
    constexpr std::string_view added = "<?xml version=\"1.0\"?>";
    if (!declaredBeforeTheFirstElement(original) && reloaded.starts_with(added))
        return reloaded.substr(added.size());
    return reloaded;
}

void requireSavedFileLoadsBack(Document& document, bool enciphered, const std::string& bytes)
{
    document.put_CryptEnabled(enciphered ? 1 : 0);
    int result = -1;
    const HRESULT answer = document.SaveAs(pathOf("saved.xml"), &result);
    // As saved: a plain save makes the declaration say UTF-8.
    const std::string xml = xmlOf(document);
    // An empty document has nothing to encipher and is not written.
    if (enciphered && xml.empty()) {
        kelvanefuzz::require(answer == E_PENDING, "an empty document is not saved enciphered", bytes);
        return;
    }
    kelvanefuzz::require(answer == S_OK && result == resOk, "a loaded document saves", bytes);
    const com::ComPtr<Document> reloaded = newDocument(enciphered);
    const std::string saved = testing_support::TemporaryFolder::read(files().folder.file("saved.xml"));
    kelvanefuzz::require(load(*reloaded, "saved.xml", saved) == resOk, "a saved document loads", bytes);
    kelvanefuzz::require(withoutAddedDeclaration(xmlOf(*reloaded), xml) == xml, "a saved document loads back the same",
                         bytes + "\n-- saved:\n" + xml + "\n-- loaded:\n" + xmlOf(*reloaded));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    files().folder.write("input.xml", bytes);
    for (const bool enciphered : {false, true}) {
        const com::ComPtr<Document> document = newDocument(enciphered);
        if (load(*document, "input.xml", bytes) != resOk)
            continue;
        requireSavedFileLoadsBack(*document, false, bytes);
        requireSavedFileLoadsBack(*document, true, bytes);
    }
    return 0;
}
