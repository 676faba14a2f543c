/*
 * Leads from the profile's directory to a factory server and from an XML file to the text of its
 * nodes. Failures come back as an empty string or a null pointer, so callers test the result.
 */
#include "Applications/Kelvane/modeldoc/FactoryServers.h"

#include "Platform/App/CWinApp.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/WindowsPath.h"

namespace kelvane {

std::string FactoryServers::Root()
{
    const auto* app = platform::app::AfxGetApp();
    const std::string folder = app ? app->GetProfileString("Settings", "Default Directory", "") : std::string();
    return folder.empty() ? std::string() : platform::WindowsPath::toNative(folder).string();
}

com::ComPtr<QorFactoryLib::IFactory> FactoryServers::Factory()
{
    const std::string root = Root();
    com::ComPtr<QorFactoryLib::IFactory> factory;
    // The order matters: without a root no server is created, and the pointer is tested before the
    // root is put through it.
    if (root.empty() || FAILED(com::InstanceCreation::create(QorFactoryLib::progId, factory)) || !factory ||
        FAILED(factory->put_FactoryRoot(BSTR::fromUtf8(root))))
        return {};
    return factory;
}

com::ComPtr<QORXMLLib::IQorXmlDocument> FactoryServers::LoadXml(const std::string& file)
{
    com::ComPtr<QORXMLLib::IQorXmlDocument> document;
    if (file.empty() || FAILED(com::InstanceCreation::create(QORXMLLib::progId, document)) || !document)
        return {};
    // Starts as an error, so a Load that succeeds without setting the result still counts as
    // failed.
    int result = QORXMLLib::resFileError;
    if (FAILED(document->Load(com::fromPath(file), &result)) || result != QORXMLLib::resOk)
        return {};
    return document;
}

std::string FactoryServers::NodeText(QORXMLLib::IQorXmlDocument& document, const std::string& path)
{
    BSTR text;
    // An element with empty text and a failed lookup look the same to the caller.
    return FAILED(document.GetNode(BSTR::fromUtf8(path), &text)) ? std::string() : text.toUtf8();
}

} // namespace kelvane
