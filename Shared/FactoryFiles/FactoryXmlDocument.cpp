/*
 * Wraps one document of the XML server so that callers deal with optionals and booleans in place
 * of result codes. Instances come from create, which hands one out only with a working server
 * document; Load or SetXml then gives it content, the getters and SetNode work on that, and SaveAs
 * writes it out. findLoadingFile runs Load over the subfolders of a folder with this same
 * document, so after a hit the caller can go on reading the file it was given.
 */
#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/DirectoryListing.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/Trace/TraceMessage.h"

#include <filesystem>

namespace kvshared {

using namespace QORXMLLib;

namespace {

bool isLoadableSize(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file of exactly the limit still passes; one whose size cannot be read, such as a missing
    // one, does not.
    return !error && size <= FactoryXmlDocument::maxFileBytes;
}

std::string xmlFileOf(const std::filesystem::path& folder, std::string_view fileName)
{
    const std::optional<std::filesystem::path> found = platform::CaseInsensitiveLookup::find(folder, fileName);
    // Without a match the plain joined path is returned, and Load then turns it down like any
    // other missing file.
    return (found ? *found : folder / fileName).string();
}

} // namespace

FactoryXmlDocument::FactoryXmlDocument(com::ComPtr<IQorXmlDocument> document) : m_document(std::move(document)) {}

std::optional<FactoryXmlDocument> FactoryXmlDocument::create()
{
    com::ComPtr<IQorXmlDocument> document;
    try {
        // A failure code and a null pointer both lead to the message, so the methods below can use
        // m_document without testing it.
        if (SUCCEEDED(com::InstanceCreation::create(progId, document)) && document)
            return FactoryXmlDocument(std::move(document));
    } catch (...) {
        // A server that fails while it is made is as good as missing.
    }
    showNotInstalled();
    return std::nullopt;
}

void FactoryXmlDocument::showNotInstalled()
{
    platform::showMessageOrLog(
        QorLanguage::ModuleLanguage::Text("QorFactory", "QorXml.dll or one of it's components not installed properly!"),
        QorLanguage::ModuleLanguage::Text("QorFactory", "Error"), MB_OK | MB_ICONERROR);
}

std::optional<int> FactoryXmlDocument::Load(const std::string& path)
{
    // A missing or oversized file gets the server's own code for a file error, but the server is
    // not called and the document keeps what it held.
    if (!isLoadableSize(path))
        return resFileError;
    int result = resFileError;
    // Two failures stay apart: nothing when the call itself failed, a result code when the server
    // ran but did not take the file.
    if (FAILED(m_document->Load(com::fromPath(path), &result)))
        return std::nullopt;
    return result;
}

std::optional<std::string> FactoryXmlDocument::RootName()
{
    BSTR name;
    if (FAILED(m_document->get_RootName(&name)))
        return std::nullopt;
    return name.toUtf8();
}

std::optional<std::string> FactoryXmlDocument::GetNode(const std::string& elementPath)
{
    BSTR text;
    if (FAILED(m_document->GetNode(BSTR::fromUtf8(elementPath), &text)))
        return std::nullopt;
    return text.toUtf8();
}

bool FactoryXmlDocument::SetNode(const std::string& elementPath, const std::string& value)
{
    // Preset to a failure, so success has to be reported twice, by the call and by result. SaveAs
    // and SetXml work the same way.
    int result = resUnknownNode;
    return SUCCEEDED(m_document->SetNode(BSTR::fromUtf8(elementPath), BSTR::fromUtf8(value), &result)) &&
           result == resOk;
}

bool FactoryXmlDocument::SaveAs(const std::string& path)
{
    int result = resFileError;
    return SUCCEEDED(m_document->SaveAs(com::fromPath(path), &result)) && result == resOk;
}

bool FactoryXmlDocument::SetXml(const std::string& xml)
{
    int result = resParseError;
    return SUCCEEDED(m_document->SetXml(BSTR::fromUtf8(xml), &result)) && result == resOk;
}

std::optional<std::string> FactoryXmlDocument::GetXml()
{
    BSTR text;
    if (FAILED(m_document->GetXml(&text)))
        return std::nullopt;
    return text.toUtf8();
}

com::ComPtr<IQorXmlDomDocument> FactoryXmlDocument::Dom()
{
    com::ComPtr<IUnknown> unknown;
    com::ComPtr<IQorXmlDomDocument> dom;
    // The server hands out a plain IUnknown, which is then asked for the DOM interface. The order
    // of the tests matters: QueryInterface is reached only with a pointer that is not null.
    if (FAILED(m_document->GetXMLDocument(unknown.put())) || !unknown ||
        FAILED(unknown->QueryInterface(com::interfaceId<IQorXmlDomDocument>(), dom.putVoid())))
        return {};
    return dom;
}

std::string FactoryXmlDocument::findLoadingFile(const std::string& folder, std::string_view fileName,
                                                const std::function<bool(const std::string& file)>& visit,
                                                const char16_t* loadFailureTrace)
{
    using platform::DirectoryListing;
    const auto subfolders = DirectoryListing::list(folder, "*.*", DirectoryListing::Kind::folders);
    for (const std::filesystem::path& subfolder : subfolders) {
        const std::string file = xmlFileOf(subfolder, fileName);
        const std::optional<int> loaded = Load(file);
        // Only a failing server is traced. A subfolder without the file makes Load answer
        // resFileError, which is a value, so it is passed over silently.
        if (!loaded && loadFailureTrace)
            kvshared::TraceMessage(2, loadFailureTrace, platform::CodePage::utf8ToUtf16(file).c_str());
        // An empty optional never equals resOk, so visit sees loaded files only; when it returns
        // true the walk ends before another file is loaded over this one.
        if (loaded == resOk && visit(file))
            return file;
    }
    return {};
}

} // namespace kvshared
