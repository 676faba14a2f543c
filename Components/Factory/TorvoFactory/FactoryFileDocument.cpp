/*
 * Wraps one XML document object and turns its HRESULTs and result codes into plain bools and
 * strings. The constructor makes the object, and the other methods check that it exists before
 * they use it.
 */
#include "Components/Factory/TorvoFactory/FactoryFileDocument.h"

#include "Platform/Com/InstanceCreation.h"

#include <filesystem>

namespace torvofactory {

using namespace QORXMLLib;

FactoryFileDocument::FactoryFileDocument()
{
    // A failure code and an exception end the same way, with an empty pointer, so constructing a
    // document never throws because of the server.
    try {
        if (FAILED(com::InstanceCreation::create(progId, m_document)))
            m_document = {};
    } catch (...) {
        m_document = {};
    }
}

bool FactoryFileDocument::Load(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing file sets error, so it is refused here, as is one above 16 MiB, before the server
    // is asked to read it.
    if (!m_document || error || size > maxFileBytes)
        return false;
    // Preset to a failure, so a call that succeeds without setting a result does not pass as a
    // load.
    int result = resFileError;
    return SUCCEEDED(m_document->Load(BSTR::fromUtf8(path), &result)) && result == resOk;
}

std::string FactoryFileDocument::GetNode(const std::string& elementPath)
{
    BSTR text;
    if (!m_document || FAILED(m_document->GetNode(BSTR::fromUtf8(elementPath), &text)))
        return {};
    return text.toUtf8();
}

bool FactoryFileDocument::SetNode(const std::string& elementPath, const std::string& value)
{
    int result = resFileError;
    return m_document && SUCCEEDED(m_document->SetNode(BSTR::fromUtf8(elementPath), BSTR::fromUtf8(value), &result)) &&
           result == resOk;
}

bool FactoryFileDocument::SaveAs(const std::string& path)
{
    int result = resFileError;
    return m_document && SUCCEEDED(m_document->SaveAs(BSTR::fromUtf8(path), &result)) && result == resOk;
}

} // namespace torvofactory
