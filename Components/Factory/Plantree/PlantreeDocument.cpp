/*
 * Wraps the calls to the document server so that a failed call comes back as a result code, false
 * or an empty string. The constructor makes the server's object once, and the methods that call it
 * test for it first. Load has to succeed before GetNode can read a file's elements; NodeOfFileIn
 * joins the two after finding the file.
 */
#include "Components/Factory/Plantree/PlantreeDocument.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/CaseInsensitiveLookup.h"

#include <filesystem>

namespace torvoplantree {

using namespace QORXMLLib;

PlantreeDocument::PlantreeDocument()
{
    try {
        if (FAILED(com::InstanceCreation::create(QORXMLLib::progId, m_document)))
            m_document = {};
    } catch (...) {
        m_document = {};
    }
}

int PlantreeDocument::Load(const std::string& path)
{
    if (!m_document)
        return resUnknownNode;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing file shows up in error instead of an exception. A file of exactly 16,777,216 bytes
    // is still loaded, one byte more is not.
    if (error || size > maxFileBytes)
        return resFileError;
    int result = resFileError;
    if (FAILED(m_document->Load(com::fromPath(path), &result)))
        return resFileError;
    return result;
}

std::string PlantreeDocument::GetNode(const std::string& elementPath)
{
    BSTR text;
    if (!m_document || FAILED(m_document->GetNode(BSTR::fromUtf8(elementPath), &text)))
        return {};
    return text.toUtf8();
}

bool PlantreeDocument::SetNode(const std::string& elementPath, const std::string& value)
{
    // The call itself can succeed while the server refuses the change, so both the HRESULT and
    // this result have to be good.
    int result = resFileError;
    return m_document && SUCCEEDED(m_document->SetNode(BSTR::fromUtf8(elementPath), BSTR::fromUtf8(value), &result)) &&
           result == resOk;
}

bool PlantreeDocument::SaveAs(const std::string& path)
{
    int result = resFileError;
    return m_document && SUCCEEDED(m_document->SaveAs(com::fromPath(path), &result)) && result == resOk;
}

std::string PlantreeDocument::NodeOfFileIn(const std::string& folder, const std::string& fileName,
                                           const std::string& elementPath)
{
    const std::optional<std::filesystem::path> file = platform::CaseInsensitiveLookup::find(folder, fileName);
    if (!file || Load(file->string()) != resOk)
        return {};
    return GetNode(elementPath);
}

} // namespace torvoplantree
