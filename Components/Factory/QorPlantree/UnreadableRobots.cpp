#include "Components/Factory/QorPlantree/UnreadableRobots.h"

#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/DirectoryListing.h"
#include "Platform/Files/FolderOfFile.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <fstream>

namespace qorplantree {

using kvshared::FactoryXmlDocument;

std::vector<UnreadableRobots::Robot> UnreadableRobots::of(const std::string& root)
{
    std::vector<Robot> robots;
    std::optional<FactoryXmlDocument> stations = FactoryXmlDocument::create();
    if (!stations)
        return robots;
    stations->findLoadingFile(root, "Station.xml", [&robots](const std::string& stationFile) {
        using platform::DirectoryListing;
        const std::string stationFolder = platform::GetFolderOfFile(stationFile);
        for (const auto& folder : DirectoryListing::list(stationFolder, "*.*", DirectoryListing::Kind::folders)) {
            const auto file = platform::CaseInsensitiveLookup::find(folder, "Robot.xml");
            if (const char* reason = file ? reasonFor(file->string()) : nullptr)
                robots.push_back({file->string(), reason});
        }
        return false;
    });
    return robots;
}

// The factory's walks read a robot's name below its document element, as its tree shows it.
const char* UnreadableRobots::reasonFor(const std::string& robotFile)
{
    std::optional<FactoryXmlDocument> document = FactoryXmlDocument::create();
    if (!document)
        return nullptr;
    std::error_code error;
    if (std::filesystem::file_size(robotFile, error) > FactoryXmlDocument::maxFileBytes && !error)
        return "The file is too large for a robot file.";
    // The document server tells no reason: a file that opens and does not load is no XML it can read.
    if (document->Load(robotFile) != QORXMLLib::resOk)
        return std::ifstream(robotFile) ? "The file is not well-formed XML." : "The file cannot be opened.";
    const std::optional<std::string> rootName = document->RootName();
    const std::optional<std::string> name =
        rootName && !rootName->empty() ? document->GetNode(*rootName + "\\Name") : std::nullopt;
    if (!name || name->empty())
        return "The file names no robot.";
    return nullptr;
}

} // namespace qorplantree
