/*
 * Finds the robot library's folder and reads robot names and types from the XML definition files
 * in it. RobotNames collects the names for the dialog's list, while the two translations between
 * name and type share one search, ElementOfFirstMatch. Nothing is cached: each call finds the
 * folder again and loads the files anew, so changes on disk show at the next call.
 */
#include "Components/Factory/TorvoFactory/RobotLibraryLookup.h"

#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"
#include "Components/Factory/TorvoFactory/FactoryFileDocument.h"

#include "Platform/Files/DirectoryListing.h"
#include "Shared/FactoryFiles/CRobotLibraryBase.h"
#include "Shared/Registry/CRegistry.h"

#include <filesystem>

namespace torvofactory {

namespace {

using kvshared::CRobotLibraryBase;

// An empty folder means that no library was found, and it must not reach the listing as a path.
std::vector<std::filesystem::path> definitionFiles(const std::string& folder)
{
    if (folder.empty())
        return {};
    return platform::DirectoryListing::list(folder, "*.xml", platform::DirectoryListing::Kind::files);
}

} // namespace

std::string RobotLibraryLookup::Folder()
{
    kvshared::CRegistry<std::string> registry;
    registry.OpenForReading(HKEY_LOCAL_MACHINE, QORROBOTLIBRARYLib::libraryKey);
    // A configured registry value decides alone. Only without one is the fallback used, and then
    // only if it is an existing directory; the error_code overload gives false instead of
    // throwing.
    if (!registry.GetValue(QORROBOTLIBRARYLib::robotsValue).empty())
        return CRobotLibraryBase::GetLibraryFolder();
    const std::string fallback = CRobotLibraryBase::LibraryFolderOrFallback();
    std::error_code error;
    return std::filesystem::is_directory(fallback, error) ? fallback : std::string();
}

std::optional<std::vector<std::string>> RobotLibraryLookup::RobotNames()
{
    const std::vector<std::filesystem::path> files = definitionFiles(Folder());
    // No files at all gives nullopt, while files that yield no name give an empty vector; the
    // dialog treats the two differently.
    if (files.empty())
        return std::nullopt;
    std::vector<std::string> names;
    FactoryFileDocument document;
    for (const std::filesystem::path& file : files) {
        // One document serves all files. A file that does not load or has no name is skipped, so
        // it does not spoil the rest of the list.
        if (!document.Load(file.string()))
            continue;
        std::string name = document.GetNode("Mechanism\\Name");
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

std::string RobotLibraryLookup::GetRobotNameFromType(const std::string& type)
{
    return ElementOfFirstMatch("Mechanism\\Type", type, "Mechanism\\Name");
}

std::string RobotLibraryLookup::GetRobotTypeFromName(const std::string& name)
{
    return ElementOfFirstMatch("Mechanism\\Name", name, "Mechanism\\Type");
}

std::string RobotLibraryLookup::ElementOfFirstMatch(const char* matchedElement, const std::string& wanted,
                                                    const char* resultElement)
{
    FactoryFileDocument document;
    for (const std::filesystem::path& file : definitionFiles(Folder())) {
        // Load comes first, so a failed file is never searched through text left from the one
        // before. The comparison is exact, including case, and the first match in listing order
        // wins: of two files with the same name, the first one's type is returned.
        if (document.Load(file.string()) && document.GetNode(matchedElement) == wanted)
            return document.GetNode(resultElement);
    }
    return {};
}

} // namespace torvofactory
