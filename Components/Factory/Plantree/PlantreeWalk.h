#pragma once
// The walks over the factory folder tree: the named station folders of the root and the named robot folders
// of a station, in the order the folders list, as the disk holds them at the call.

#include "Components/Factory/Plantree/NamedFolderCache.h"

#include <optional>
#include <string>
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

private:
    static std::optional<std::string> FolderNamed(const std::vector<NamedFolder>& folders, const std::string& parent,
                                                  const std::string& name);

    std::string m_root;
};

} // namespace torvoplantree
