#include "Components/Factory/QorPlantree/UnreadableFactoryFiles.h"

#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/DirectoryListing.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <fstream>

namespace qorplantree {

using kvshared::FactoryXmlDocument;

namespace {

struct KindTexts {
    const char* tooLarge;
    const char* namesNone;
};

KindTexts textsOf(UnreadableFactoryFiles::Kind kind)
{
    if (kind == UnreadableFactoryFiles::Kind::station)
        return {"The file is too large for a station file.", "The file names no station."};
    return {"The file is too large for a robot file.", "The file names no robot."};
}

std::vector<std::filesystem::path> subfolders(const std::filesystem::path& folder)
{
    return platform::DirectoryListing::list(folder, "*.*", platform::DirectoryListing::Kind::folders);
}

} // namespace

std::vector<UnreadableFactoryFiles::File> UnreadableFactoryFiles::of(const std::string& root)
{
    std::vector<File> files;
    if (!FactoryXmlDocument::create())
        return files;
    for (const auto& station : subfolders(root)) {
        const auto stationFile = platform::CaseInsensitiveLookup::find(station, "Station.xml");
        if (!stationFile)
            continue;
        // The robots of a station the tree leaves out go with it: the station's line stands for them.
        if (const char* reason = reasonFor(stationFile->string(), Kind::station)) {
            files.push_back({stationFile->string(), reason});
            continue;
        }
        for (const auto& robot : subfolders(station)) {
            const auto robotFile = platform::CaseInsensitiveLookup::find(robot, "Robot.xml");
            if (const char* reason = robotFile ? reasonFor(robotFile->string(), Kind::robot) : nullptr)
                files.push_back({robotFile->string(), reason});
        }
    }
    return files;
}

// The factory's walks read a node's name below its document element, as its tree shows it.
const char* UnreadableFactoryFiles::reasonFor(const std::string& file, Kind kind)
{
    std::optional<FactoryXmlDocument> document = FactoryXmlDocument::create();
    if (!document)
        return nullptr;
    std::error_code error;
    if (std::filesystem::file_size(file, error) > FactoryXmlDocument::maxFileBytes && !error)
        return textsOf(kind).tooLarge;
    // The document server tells no reason: a file that opens and does not load is no XML it can read.
    if (document->Load(file) != QORXMLLib::resOk)
        return std::ifstream(file) ? "The file is not well-formed XML." : "The file cannot be opened.";
    const std::optional<std::string> rootName = document->RootName();
    const std::optional<std::string> name =
        rootName && !rootName->empty() ? document->GetNode(*rootName + "\\Name") : std::nullopt;
    if (!name || name->empty())
        return textsOf(kind).namesNone;
    return nullptr;
}

} // namespace qorplantree
