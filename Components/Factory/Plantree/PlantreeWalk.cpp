#include "Components/Factory/Plantree/PlantreeWalk.h"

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
    if (m_root.empty())
        return {};
    return NamedFolderCache::shared().Subfolders(m_root, "Station.xml", "Station\\Name");
}

std::vector<PlantreeWalk::NamedFolder> PlantreeWalk::Robots(const std::string& stationFolder)
{
    if (stationFolder.empty())
        return {};
    return NamedFolderCache::shared().Subfolders(stationFolder, "Robot.xml", "Robot\\Name");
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
