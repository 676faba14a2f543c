/*
 * Finds station and robot folders by the names in their XML files, and turns a robot folder back
 * into two fields that find it again. The lists come from the shared NamedFolderCache; a lookup
 * takes the first entry of a name and otherwise builds the path from the name itself.
 * NamesLeadingTo runs these same lookups on its candidates, so a pair it returns has already led
 * to the folder once.
 */
#include "Components/Factory/Plantree/PlantreeWalk.h"

#include <algorithm>
#include <filesystem>

namespace torvoplantree {

namespace {

bool leadsElsewhere(const std::string& name)
{
    return name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos;
}

// The folder in one spelling, ending with its separator, so that two spellings of it compare equal.
std::filesystem::path asFolder(const std::string& folder)
{
    std::filesystem::path normal = std::filesystem::path(folder).lexically_normal();
    // "/f/S1/./R1" and "/f/S1/R1/" both become "/f/S1/R1/".
    return normal.has_filename() ? normal / "" : normal;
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
    // The cache gives folders without a final "/"; lacking it, the fallback would join "/f/S1" and
    // "R1" to "/f/S1R1".
    if (stationFolder->empty() || stationFolder->back() != '/')
        *stationFolder += '/';
    return FolderNamed(Robots(*stationFolder), *stationFolder, robot);
}

std::optional<std::pair<std::string, std::string>> PlantreeWalk::NamesLeadingTo(const std::string& robotFolder) const
{
    const std::filesystem::path robot = asFolder(robotFolder);
    // The first parent_path drops only the final separator, the second the robot's own folder:
    // "/f/S1/R1/" leads to "/f/S1/".
    const std::filesystem::path station = robot.parent_path().parent_path() / "";
    const auto nameOf = [](const std::vector<NamedFolder>& folders, const std::filesystem::path& folder) {
        const auto found = std::find_if(folders.begin(), folders.end(), [&](const NamedFolder& named) {
            return asFolder(named.folder) == folder;
        });
        return found != folders.end() ? found->name : std::string();
    };
    const auto leadsTo = [](const std::optional<std::string>& found, const std::filesystem::path& folder) {
        return found && asFolder(*found) == folder;
    };
    const std::string stationName = nameOf(Stations(), station);
    std::string stationField = stationName;
    if (!leadsTo(StationFolder(stationField), station))
        stationField = station.parent_path().filename().string();
    // A station folder without a name is refused even if its folder name would find it. The lookup
    // is repeated because another station may bear the folder name as its name.
    if (stationName.empty() || !leadsTo(StationFolder(stationField), station))
        return std::nullopt;
    const std::string robotName = nameOf(Robots(station.string()), robot);
    std::string robotField = robotName;
    if (!leadsTo(RobotFolder(stationField, robotField), robot))
        robotField = robot.parent_path().filename().string();
    if (robotName.empty() || !leadsTo(RobotFolder(stationField, robotField), robot))
        return std::nullopt;
    return std::pair(stationField, robotField);
}

std::optional<std::string> PlantreeWalk::FolderNamed(const std::vector<NamedFolder>& folders,
                                                     const std::string& parent, const std::string& name)
{
    const auto found =
        std::find_if(folders.begin(), folders.end(), [&](const NamedFolder& folder) { return folder.name == name; });
    if (found != folders.end())
        return found->folder;
    // Checked only after the list, so a name like "A/B" that a file really holds is still found.
    if (leadsElsewhere(name))
        return std::nullopt;
    // The path is built without asking the disk, so the folder need not exist.
    return parent + name;
}

} // namespace torvoplantree
