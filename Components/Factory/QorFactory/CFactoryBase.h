#pragma once
// The factory root and the questions about the factory folder tree that the factory server and the factory
// tree control share. Nothing is cached between calls but the root: every answer is read from the files on
// disk at the moment of the call. Paths and names are native UTF-8 text; the root, once set, ends with "/".

#include <string>
#include <vector>

namespace qorfactory {

class CFactoryBase {
public:
    CFactoryBase();

    void LoadFactoryRoot();
    // False, changing nothing, for an empty root.
    bool SetFactoryRoot(const std::string& root);
    const std::string& FactoryRoot() const { return m_strFactoryRoot; }

    // A QorFactoryLib::enumTypes value, by the document element of the file.
    int _GetType(const std::string& file) const;
    // The Station.xml of the first station whose stored name matches, in any letter case; empty when none.
    std::string GetStation(const std::string& stationName) const;
    std::string GetRobot(const std::string& stationFile, const std::string& robotName) const;
    // The Station.xml or Robot.xml of the station or robot folder that holds path; empty when path does not
    // lie inside one below the root.
    std::string StationFileFor(const std::string& path) const;
    std::string RobotFileFor(const std::string& path) const;
    static bool FileExists(const std::string& path);

    // The Station.xml of each station folder whose file loads, or the Robot.xml of each robot folder of the
    // station, in the order the folder lists: one walk, where the index functions below walk on every call.
    std::vector<std::string> StationFiles() const;
    std::vector<std::string> RobotFiles(const std::string& stationFile) const;
    int _GetStations() const;
    std::string _GetStationFile(int index) const;
    int _GetRobots(const std::string& stationFile) const;
    std::string _GetRobotFile(const std::string& stationFile, int index) const;
    // The text of <document element>\Name of the file; empty on every failure.
    std::string _GetName(const std::string& file) const;

private:
    std::string m_strFactoryRoot;
};

} // namespace qorfactory
