#include "Components/Factory/Plantree/PlantreeWalk.h"

#include "Components/Factory/Plantree/PlantreeDocument.h"

#include "Platform/Files/DirectoryListing.h"

#include <algorithm>

namespace torvoplantree {

namespace {

bool leadsElsewhere(const std::string& name)
{
    return name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos;
}

} // namespace

std::vector<PlantreeWalk::NamedFolder> PlantreeWalk::Stations() const
{
    return NamedSubfolders(m_root, "Station.xml", "Station\\Name");
}

std::vector<PlantreeWalk::NamedFolder> PlantreeWalk::Robots(const std::string& stationFolder)
{
    return NamedSubfolders(stationFolder, "Robot.xml", "Robot\\Name");
}

std::optional<std::string> PlantreeWalk::StationFolder(const std::string& station) const
{
    return FolderNamed(Stations(), m_root, station);
}

std::optional<std::string> PlantreeWalk::RobotFolder(const std::string& station, const std::string& robot) const
{
    std::optional<std::string> stationFolder = StationFolder(station);
    if (!stationFolder)
        return std::nullopt;
    if (stationFolder->empty() || stationFolder->back() != '/')
        *stationFolder += '/';
    return FolderNamed(Robots(*stationFolder), *stationFolder, robot);
}

std::vector<PlantreeWalk::NamedFolder> PlantreeWalk::NamedSubfolders(const std::string& folder,
                                                                     const char* fileName,
                                                                     const char* nameElement)
{
    std::vector<NamedFolder> named;
    if (folder.empty())
        return named;
    PlantreeDocument document;
    using platform::DirectoryListing;
    for (const auto& subfolder : DirectoryListing::list(folder, "*.*", DirectoryListing::Kind::folders)) {
        std::string name = document.NodeOfFileIn(subfolder.string(), fileName, nameElement);
        if (!name.empty())
            named.push_back({subfolder.string(), std::move(name)});
    }
    return named;
}

std::optional<std::string> PlantreeWalk::FolderNamed(const std::vector<NamedFolder>& folders,
                                                     const std::string& parent, const std::string& name)
{
    const auto found =
        std::find_if(folders.begin(), folders.end(), [&](const NamedFolder& folder) { return folder.name == name; });
    if (found != folders.end())
        return found->folder;
    if (leadsElsewhere(name))
        return std::nullopt;
    return parent + name;
}

} // namespace torvoplantree
