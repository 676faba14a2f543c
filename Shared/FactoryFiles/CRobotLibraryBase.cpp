/*
 * Answers questions about robots by walking the XML files of the library folder and reading single
 * elements through the XML document server. The searches share findDefinition, which loads the
 * files one after another into one document and lets a callback decide whether to stop. Lookups by
 * type or name stop at the first match; the list of names uses the same walk with a callback that
 * never stops. When no document can be created the result is empty, which callers cannot tell from
 * a search without a match.
 */
#include "Shared/FactoryFiles/CRobotLibraryBase.h"

#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/DirectoryListing.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Files/WindowsPath.h"
#include "Shared/Registry/CRegistry.h"

#include <QFile>

#include <filesystem>
#include <functional>

namespace kvshared {

namespace {

using DocumentPtr = com::ComPtr<QORXMLLib::IQorXmlDocument>;

std::string withSeparator(std::string folder)
{
    // An empty folder stays empty; adding the separator would turn "no folder" into the root
    // folder.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// A failing document server is swallowed: the lookups then find nothing.
DocumentPtr newDocument()
{
    DocumentPtr document;
    try {
        if (FAILED(com::InstanceCreation::create(QORXMLLib::progId, document)))
            document = {};
    } catch (...) {
        document = {};
    }
    return document;
}

bool loads(QORXMLLib::IQorXmlDocument& document, const std::string& file)
{
    std::error_code error;
    // This form of file_size reports a missing file through error instead of throwing, and it
    // keeps an oversized file away from the server.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > CRobotLibraryBase::maxFileBytes)
        return false;
    // Starts as a failure, so a call that succeeds without setting result does not pass for a
    // load.
    int result = QORXMLLib::resFileError;
    return SUCCEEDED(document.Load(BSTR::fromUtf8(file), &result)) && result == QORXMLLib::resOk;
}

std::string nodeText(QORXMLLib::IQorXmlDocument& document, const char* elementPath)
{
    BSTR text;
    if (FAILED(document.GetNode(BSTR::fromUtf8(elementPath), &text)))
        return {};
    return text.toUtf8();
}

// Hands each definition file that loads to visit until it returns true; that file is the result.
std::string findDefinition(const std::function<bool(QORXMLLib::IQorXmlDocument&)>& visit)
{
    DocumentPtr document = newDocument();
    if (!document)
        return {};
    const auto files = platform::DirectoryListing::list(CRobotLibraryBase::LibraryFolderOrFallback(), "*.xml");
    for (const std::filesystem::path& file : files) {
        // visit runs only on a file that loaded, and has to take what it needs before it returns,
        // since the next file goes into the same document.
        if (loads(*document, file.string()) && visit(*document))
            return file.string();
    }
    return {};
}

std::string findByElement(const char* elementPath, const std::string& wanted)
{
    return findDefinition([&](QORXMLLib::IQorXmlDocument& document) {
        // A file whose element cannot be read is compared as empty text, not skipped.
        return platform::NameCase::equal(nodeText(document, elementPath), wanted);
    });
}

} // namespace

std::string CRobotLibraryBase::GetLibraryFolder()
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, QORROBOTLIBRARYLib::libraryKey);
    const std::string value = registry.GetValue(QORROBOTLIBRARYLib::robotsValue);
    if (value.empty())
        return {};
    // The setting holds a Windows path, which must be in native form before the file system can be
    // asked about it.
    const std::string folder = platform::WindowsPath::toNative(value).string();
    std::error_code error;
    // A folder that cannot be examined counts as missing and does not throw.
    if (!std::filesystem::is_directory(folder, error))
        return {};
    return withSeparator(folder);
}

std::string CRobotLibraryBase::LibraryFolderOrFallback()
{
    const std::string folder = GetLibraryFolder();
    if (!folder.empty())
        return folder;
    // The slash in the literal gives the fallback the same ending as GetLibraryFolder, so a file
    // name can be appended to either.
    return (platform::StandardLocations::programFolder() / "Robot Library/").string();
}

std::string CRobotLibraryBase::GetXmlFromType(const std::string& type)
{
    return findByElement("Mechanism\\Type", type);
}

std::string CRobotLibraryBase::GetXmlFromName(const std::string& name)
{
    return findByElement("Mechanism\\Name", name);
}

std::string CRobotLibraryBase::GetTypeFromName(const std::string& name)
{
    // The search hands back only a path, so the file is loaded a second time into a new document.
    // It may have changed or gone in between, which is why that load is checked too.
    const std::string file = GetXmlFromName(name);
    DocumentPtr document = newDocument();
    if (file.empty() || !document || !loads(*document, file))
        return {};
    return nodeText(*document, "Mechanism\\Type");
}

std::vector<std::string> CRobotLibraryBase::RobotNames()
{
    std::vector<std::string> names;
    findDefinition([&](QORXMLLib::IQorXmlDocument& document) {
        names.push_back(nodeText(document, "Mechanism\\Name"));
        // Returning false carries the walk on to the last file; the path that findDefinition
        // returns is then empty and is ignored.
        return false;
    });
    return names;
}

QString CRobotLibraryBase::DefinitionText(const std::string& file)
{
    QFile definition(QString::fromStdString(file));
    if (!definition.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 16 * 1,048,576 = 16,777,216 bytes, so a longer file yields its beginning,
    // where the lookups pass it over.
    return QString::fromUtf8(definition.read(static_cast<qint64>(maxFileBytes)));
}

} // namespace kvshared
