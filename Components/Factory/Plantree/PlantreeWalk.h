#pragma once
// The walks over the factory folder tree: the named station folders of the root and the named robot folders
// of a station, in the order the folders list, as the disk holds them at the call.

#include "Components/Factory/Plantree/NamedFolderCache.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvoplantree {

class PlantreeWalk {
public:
    using NamedFolder = torvoplantree::NamedFolder;

    // root: empty or ending with "/".
    explicit PlantreeWalk(std::string root) : m_root(std::move(root)) {}

    std::vector<NamedFolder> Stations() const;
    static std::vector<NamedFolder> Robots(const std::string& stationFolder);

    // The folder of the first station of that name (compared with case); else the root followed by the name.
    // Nothing for such a name that would lead out of the root ("..", ".", or one holding a separator).
    std::optional<std::string> StationFolder(const std::string& station) const;
    std::optional<std::string> RobotFolder(const std::string& station, const std::string& robot) const;

    // The station and robot that lead back to this robot folder (with or without its final "/"): their names
    // where the names find it, else their folder names, which the lookups take when no node bears them as its
    // name. So the second of two robots of one name is reached. Nothing when neither leads there.
    std::optional<std::pair<std::string, std::string>> NamesLeadingTo(const std::string& robotFolder) const;

private:
    static std::optional<std::string> FolderNamed(const std::vector<NamedFolder>& folders, const std::string& parent,
                                                  const std::string& name);

    std::string m_root;
};

} // namespace torvoplantree
