// The factory root, the station and robot walks, the existence tests and the folders of named stations and
// robots.

#include "PlantreeFixture.h"

#include "Components/Factory/Plantree/CPlantree.h"
#include "Components/Factory/Plantree/NamedFolderCache.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Shared/Testing/TraceFile.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace torvoplantreetest {

namespace {

using namespace TORVOPLANTREELib;

using PlantreeStructure = PlantreeTree;

// Reads the root back from the server, to show which one is in force after a SetFactoryRoot that
// was accepted or refused.
std::string rootOf(IPlantree& plantree)
{
    BSTR root;
    EXPECT_EQ(plantree.GetFactoryRoot(&root), S_OK);
    return root.toUtf8();
}

// Counts the files the walks read, by path, while it lives.
class CountedReads {
public:
    // The reader given to the shared cache captures this object and calls the previous reader,
    // which m_reader receives from the same exchange. No walk may therefore run until the
    // constructor is done, and the object must stay where it is and not be copied.
    CountedReads()
        : m_reader(torvoplantree::NamedFolderCache::shared().exchangeReader(
              [this](torvoplantree::PlantreeDocument& document, const std::string& file, const std::string& element) {
                  // The key is the path below the root, such as "S1/R1/Robot.xml". With no root
                  // set, the relative path of an absolute file is empty and the reads would all be
                  // counted under one empty key.
                  ++reads[std::filesystem::path(file).lexically_relative(m_root).string()];
                  return m_reader(document, file, element);
              }))
    {
    }
    // The previous reader has to go back before this object dies, since the cache is shared by the
    // process and would otherwise call into a destroyed object.
    ~CountedReads() { torvoplantree::NamedFolderCache::shared().exchangeReader(m_reader); }

    // Call this before the first walk, as the keys of the counts depend on it.
    void setRoot(const std::string& root) { m_root = root; }

    // Tests clear this between walks, so that the counts cover the reads since the last change.
    std::map<std::string, int> reads;

private:
    torvoplantree::NamedFolderCache::NameReader m_reader;
    std::filesystem::path m_root;
};

// Every station and robot by index, as a host fills a tree: the names in order.
std::vector<std::string> fullWalk(IPlantree& plantree)
{
    std::vector<std::string> names;
    int stations = 0;
    EXPECT_EQ(plantree.GetNumberOfStations(&stations), S_OK);
    for (int station = 0; station < stations; ++station) {
        BSTR stationName;
        EXPECT_EQ(plantree.GetStationName(station, &stationName), S_OK);
        names.push_back(stationName.toUtf8());
        int robots = 0;
        // Robots are asked for by station name, not by index. When two stations share a name, both
        // rounds list the robots of the first one, and those of the second do not appear.
        EXPECT_EQ(plantree.GetNumberOfRobotsInStation(stationName, &robots), S_OK);
        for (int robot = 0; robot < robots; ++robot) {
            BSTR robotName;
            EXPECT_EQ(plantree.GetRobotNameInStation(stationName, robot, &robotName), S_OK);
            // The leading blank tells a robot from a station in the flat list.
            names.push_back(" " + robotName.toUtf8());
        }
    }
    return names;
}

// The folders this process watches for changes, over all its inotify instances.
std::size_t heldWatches()
{
    std::size_t watches = 0;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor may be closed while the folder is being listed; with the error code its
        // link reads as an empty path and is passed over instead of throwing.
        std::error_code error;
        if (std::filesystem::read_symlink(descriptor.path(), error).string() != "anon_inode:inotify")
            continue;
        // The kernel lists one line starting with "inotify wd:" for each watch of the instance, so
        // counting those lines counts the watches.
        std::ifstream information("/proc/self/fdinfo/" + descriptor.path().filename().string());
        for (std::string line; std::getline(information, line);)
            watches += line.rfind("inotify wd:", 0) == 0;
    }
    return watches;
}

} // namespace

// The name with the version and the one without it lead to the same server. Before a root is set,
// the calls fail instead of answering with an empty factory.
TEST_F(PlantreeStructure, BothProgIdsCreateTheServerWithoutARoot)
{
    for (const char16_t* name : {u"TorvoPlantree.Plantree", u"TorvoPlantree.Plantree.1"}) {
        com::ComPtr<IPlantree> plantree;
        ASSERT_EQ(com::InstanceCreation::create(name, plantree), S_OK);
        BSTR text;
        int count = 0;
        VARIANT_BOOL exists = 0;
        EXPECT_EQ(plantree->GetFactoryRoot(&text), E_FAIL);
        EXPECT_EQ(plantree->GetNumberOfStations(&count), E_FAIL);
        // The factory name answers E_PENDING where its neighbours answer E_FAIL, so a host can
        // tell the two apart.
        EXPECT_EQ(plantree->GetFactoryName(&text), E_PENDING);
        EXPECT_EQ(plantree->GetStationName(0, &text), E_FAIL);
        EXPECT_EQ(plantree->DoesStationExsist(BSTR(u"Line 1"), &exists), E_FAIL);
        EXPECT_EQ(plantree->Configure(), E_FAIL);
        EXPECT_EQ(plantree->Open(&text), E_FAIL);
    }
}

TEST_F(PlantreeStructure, TheRootGainsItsSeparatorAndABadRootKeepsTheOldOne)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    std::string withoutSeparator = root();
    withoutSeparator.pop_back();
    EXPECT_EQ(plantree->SetFactoryRoot(BSTR::fromUtf8(withoutSeparator)), S_OK);
    EXPECT_EQ(rootOf(*plantree), root());
    // A backslash at the end counts as the separator and is kept as "/". S1 has no Factory.xml, so
    // a root does not need one.
    EXPECT_EQ(plantree->SetFactoryRoot(BSTR::fromUtf8(root() + "S1\\")), S_OK);
    EXPECT_EQ(rootOf(*plantree), root() + "S1/");
    // An empty path, a file and a missing folder are refused, and after each the root is still S1,
    // the last one accepted.
    for (const std::string& bad : {std::string(), root() + "notes.txt", root() + "missing"}) {
        EXPECT_EQ(plantree->SetFactoryRoot(BSTR::fromUtf8(bad)), E_FAIL) << bad;
        EXPECT_EQ(rootOf(*plantree), root() + "S1/");
    }
    EXPECT_EQ(plantree->SetFactoryRoot(BSTR()), E_FAIL);
    EXPECT_EQ(plantree->GetFactoryRoot(nullptr), E_POINTER);
}

TEST_F(PlantreeStructure, TheFactoryNameFallsBackToFactory)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    BSTR name;
    EXPECT_EQ(plantree->GetFactoryName(&name), S_OK);
    EXPECT_EQ(shown(name), "Plant");
    // An empty name and a file that does not parse are treated like a missing file: the call
    // succeeds with "Factory". The same server is asked throughout, so it has to notice that the
    // file was rewritten.
    for (const std::string& factoryXml : {std::string("<Factory><Name/></Factory>"), std::string("<Factory>")}) {
        write("Factory.xml", factoryXml);
        EXPECT_EQ(plantree->GetFactoryName(&name), S_OK);
        EXPECT_EQ(shown(name), "Factory") << factoryXml;
    }
    std::filesystem::remove(root() + "Factory.xml");
    EXPECT_EQ(plantree->GetFactoryName(&name), S_OK);
    EXPECT_EQ(shown(name), "Factory");
    EXPECT_EQ(plantree->GetFactoryName(nullptr), E_POINTER);
}

// A has no station file, B does not parse, C has an empty name and notes.txt is no folder, so S1,
// S2 and S3 remain. The skipped folders take up no index, which makes 0 to 2 the valid range.
TEST_F(PlantreeStructure, OnlyNamedFoldersAreStationsAndRobots)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    int count = 0;
    EXPECT_EQ(plantree->GetNumberOfStations(&count), S_OK);
    EXPECT_EQ(count, 3);
    const char* stations[] = {"Line 1", "Line 1", "Line 3"};
    for (int index = 0; index < 3; ++index) {
        BSTR name;
        EXPECT_EQ(plantree->GetStationName(index, &name), S_OK);
        EXPECT_EQ(shown(name), stations[index]);
    }
    BSTR name;
    EXPECT_EQ(plantree->GetStationName(3, &name), E_FAIL);
    EXPECT_EQ(plantree->GetStationName(-1, &name), E_FAIL);

    // The first of the two "Line 1" stations answers for the name.
    EXPECT_EQ(plantree->GetNumberOfRobotsInStation(BSTR(u"Line 1"), &count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(plantree->GetRobotNameInStation(BSTR(u"Line 1"), 1, &name), S_OK);
    EXPECT_EQ(shown(name), "Robot 2");
    EXPECT_EQ(plantree->GetRobotNameInStation(BSTR(u"Line 1"), 2, &name), E_FAIL);
    EXPECT_EQ(plantree->GetNumberOfRobotsInStation(BSTR(u"Line 3"), &count), S_OK);
    EXPECT_EQ(count, 0);
    // A station that does not exist has no robots and is no error here, whereas asking whether a
    // robot exists in it fails.
    EXPECT_EQ(plantree->GetNumberOfRobotsInStation(BSTR(u"Nowhere"), &count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(plantree->GetNumberOfStations(nullptr), E_POINTER);
    EXPECT_EQ(plantree->GetStationName(0, nullptr), E_POINTER);
}

TEST_F(PlantreeStructure, ExistenceComparesNamesWithCase)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    struct Case {
        const char16_t* station;
        const char16_t* robot;
        VARIANT_BOOL exists;
        HRESULT result;
    };
    const Case cases[] = {
        {u"Line 1", nullptr, 1, S_OK},        {u"line 1", nullptr, 0, S_OK},
        {u"Line 3", nullptr, 1, S_OK},        {u"Nowhere", nullptr, 0, S_OK},
        {u"Line 1", u"Robot 2", 1, S_OK},     {u"Line 1", u"robot 2", 0, S_OK},
        {u"Line 1", u"Robot 9", 0, S_OK},     {u"Nowhere", u"Robot 1", 0, E_FAIL},
        {u"line 1", u"Robot 1", 0, E_FAIL},
    };
    for (const Case& c : cases) {
        // Starts at neither answer, so the failing cases show that the server stores 0 even then.
        VARIANT_BOOL exists = 7;
        // A null robot marks a case that asks about the station alone.
        const HRESULT result = c.robot ? plantree->DoesRobotInStationExsist(BSTR(c.station), BSTR(c.robot), &exists)
                                       : plantree->DoesStationExsist(BSTR(c.station), &exists);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(exists, c.exists);
    }
    EXPECT_EQ(plantree->DoesStationExsist(BSTR(u"Line 1"), nullptr), E_POINTER);
    EXPECT_EQ(plantree->DoesRobotInStationExsist(BSTR(u"Line 1"), BSTR(u"Robot 1"), nullptr), E_POINTER);
}

// A name without a station or robot of its own is taken as a folder name below the root, whether
// or not the folder exists. That fallback is what makes names with ".." matter: they could lead
// out of the factory.
TEST_F(PlantreeStructure, NamedFoldersOrTheFallbackBelowTheRoot)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    struct Case {
        const char16_t* station;
        const char16_t* robot;
        std::string path;
        HRESULT result;
    };
    // "S2" is no station's name, so it is answered as a folder. "../plant2" lies beside the root
    // and begins with the same letters, so comparing the paths without the closing separator would
    // take it for a folder inside. Backslashes separate folders as well. A refused name gives an
    // empty string that is not null.
    const Case cases[] = {
        {u"Line 1", nullptr, root() + "S1", S_OK},
        {u"Nowhere", nullptr, root() + "Nowhere", S_OK},
        {u"S2", nullptr, root() + "S2", S_OK},
        {u"Line 1", u"Robot 2", root() + "S1/R2", S_OK},
        {u"Line 1", u"Robot 7", root() + "S1/Robot 7", S_OK},
        {u"Nowhere", u"Robot 1", root() + "Nowhere/Robot 1", S_OK},
        {u"..", nullptr, "", E_FAIL},
        {u".", nullptr, "", E_FAIL},
        {u"../plant2", nullptr, "", E_FAIL},
        {u"..\\plant2", nullptr, "", E_FAIL},
        {u"Line 1", u"..", "", E_FAIL},
        {u"Line 1", u"../../etc", "", E_FAIL},
        {u"..", u"Robot 1", "", E_FAIL},
    };
    for (const Case& c : cases) {
        BSTR path;
        const HRESULT result = c.robot ? plantree->GetPathToRobotInStation(BSTR(c.station), BSTR(c.robot), &path)
                                       : plantree->GetPathToStation(BSTR(c.station), &path);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(shown(path), c.path);
    }
    int count = 5;
    // A name that leads out of the root fails, unlike the unknown "Nowhere", and the count is
    // still set to 0.
    EXPECT_EQ(plantree->GetNumberOfRobotsInStation(BSTR(u".."), &count), E_FAIL);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(plantree->GetPathToStation(BSTR(u"Line 1"), nullptr), E_POINTER);
}

TEST_F(PlantreeStructure, TheControllerFolderIsNamedByTheRobotFile)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    // Three steps up from S1/R3 pass the robot, the station and the root, so the folder lies
    // outside the factory.
    write("S1/R3/Robot.xml", "<Robot><Name>Robot 3</Name><Directories><ControllerFolder>../../../etc"
                             "</ControllerFolder></Directories></Robot>");
    // Links that lead out of the factory: a controller folder, a robot folder, and one that stays inside.
    m_folder.write("outside/MAIN.PRG", "not of the factory");
    write("S1/R4/Robot.xml", "<Robot><Name>Robot 4</Name></Robot>");
    // The path itself looks harmless, S1/R4/Controller; it is refused only if the link is followed
    // before the boundary is judged.
    std::filesystem::create_directory_symlink(m_folder.path() / "outside", root() + "S1/R4/Controller");
    m_folder.write("outsideRobot/Robot.xml", "<Robot><Name>Robot 5</Name></Robot>");
    m_folder.write("outsideRobot/Controller/MAIN.PRG", "not of the factory");
    // Here the robot's own folder is the link, so a controller folder below it can be inside the
    // robot's folder and still outside the factory.
    std::filesystem::create_directory_symlink(m_folder.path() / "outsideRobot", root() + "S1/R5");
    // This one stays inside the factory but belongs to Robot 1; a robot may not name the folder of
    // another.
    write("S1/R8/Robot.xml", "<Robot><Name>Robot 8</Name><Directories><ControllerFolder>../R1/Controller"
                             "</ControllerFolder></Directories></Robot>");
    write("S1/R6/Robot.xml", "<Robot><Name>Robot 6</Name></Robot>");
    std::filesystem::create_directories(root() + "S1/R6/Programs");
    // The link leads to a folder of the same robot, which is allowed. The answer keeps the link's
    // path and does not turn into Programs.
    std::filesystem::create_directory_symlink(root() + "S1/R6/Programs", root() + "S1/R6/Controller");
    // The second "Line 1" holds a second "Robot 1": only its own folder leads to its controller folder.
    write("S2/R2/Robot.xml", "<Robot><Name>Robot 1</Name><Directories><ControllerFolder>Ctl2"
                             "</ControllerFolder></Directories></Robot>");
    struct Case {
        const char16_t* robot;
        // Below the root; nothing where no folder of the robot is to be asked for.
        const char* robotFolder;
        std::string folder;
        HRESULT result;
    };
    // Robot 2's Ctl and the folder of Robot 7 are not on disk, and both are answered all the same;
    // Robot 7 gets the default name Controller. Refusals give a null string, unlike those of the
    // station and robot folders.
    const Case cases[] = {
        {u"Robot 1", "S1/R1", root() + "S1/R1/Controller", S_OK},
        {u"Robot 2", "S1/R2", root() + "S1/R2/Ctl", S_OK},
        {u"Robot 7", nullptr, root() + "S1/Robot 7/Controller", S_OK},
        {u"Robot 3", "S1/R3", "<null>", E_FAIL},
        {u"Robot 4", "S1/R4", "<null>", E_FAIL},
        {u"Robot 5", "S1/R5", "<null>", E_FAIL},
        {u"Robot 6", "S1/R6", root() + "S1/R6/Controller", S_OK},
        {u"Robot 8", "S1/R8", "<null>", E_FAIL},
        {u"..", nullptr, "<null>", E_FAIL},
    };
    // Made before the loop, because the refusal it is searched for further down is traced during
    // those calls.
    const testing_support::TraceFile trace;
    for (const Case& c : cases) {
        BSTR folder;
        EXPECT_EQ(plantree->GetPathToRobotControllerInStation(BSTR(u"Line 1"), BSTR(c.robot), &folder), c.result);
        EXPECT_EQ(shown(folder), c.folder);
        if (!c.robotFolder)
            continue;
        BSTR ofFile;
        // The path goes through Controller even for Robot 2, whose folder is Ctl: the file serves
        // to find the robot, and the robot file then names the folder. The answer must agree with
        // the lookup by name.
        const std::string file = root() + c.robotFolder + "/Controller/MAIN.PRG";
        EXPECT_EQ(plantree->GetPathToRobotControllerFor(BSTR::fromUtf8(file), &ofFile), c.result) << file;
        EXPECT_EQ(shown(ofFile), c.folder) << file;
    }
    BSTR second;
    EXPECT_EQ(plantree->GetPathToRobotControllerFor(BSTR::fromUtf8(root() + "S2/R2/Ctl2/MAIN.PRG"), &second), S_OK);
    EXPECT_EQ(shown(second), root() + "S2/R2/Ctl2");
    // The path lies in no robot's folder, so there is no controller folder to give.
    EXPECT_EQ(plantree->GetPathToRobotControllerFor(BSTR::fromUtf8(root() + "S2"), &second), E_FAIL);
    // A refusal says why, naming the folder the robot file leads to.
    EXPECT_NE(trace.text().find("the controller folder \"" + root() + "S1/R8/../R1/Controller\" that the robot file "
                                "names lies outside the robot's folder or the factory; refused"),
              std::string::npos)
        << trace.text();
}

TEST_F(PlantreeStructure, AWalkReadsEachFileOnceUntilItChangesOnDisk)
{
    // Declared before the server, so it is destroyed after it and the counting reader stays in
    // place as long as this server can read.
    CountedReads counted;
    counted.setRoot(root());
    // Made in this process, so that its reads pass the seam; the registered server answers as a fresh walk.
    com::ComPtr<com::ComObject<torvoplantree::CPlantree>> plantree;
    ASSERT_EQ(com::ComObject<torvoplantree::CPlantree>::create(plantree), S_OK);
    ASSERT_EQ(plantree->SetFactoryRoot(BSTR::fromUtf8(root())), S_OK);
    using Names = std::vector<std::string>;
    EXPECT_EQ(fullWalk(*plantree), (Names{"Line 1", " Robot 1", " Robot 2", "Line 1", " Robot 1", " Robot 2",
                                          "Line 3"}));
    // Walking the first server again must add no reads, while its answer has to match that of a
    // new server.
    EXPECT_EQ(fullWalk(*plantree), fullWalk(*newPlantree()));
    using Reads = std::map<std::string, int>;
    // Two walks have run and each count is still 1. That includes B and C, so a file that gives no
    // name is remembered as well. A has no file to read, and S2's robot was not reached.
    EXPECT_EQ(counted.reads, (Reads{{"B/Station.xml", 1}, {"C/Station.xml", 1}, {"S1/Station.xml", 1},
                                    {"S2/Station.xml", 1}, {"S3/Station.xml", 1}, {"S1/R1/Robot.xml", 1},
                                    {"S1/R2/Robot.xml", 1}}));

    // Written in place, a file made in a folder that held none, a folder made beside the stations.
    counted.reads.clear();
    // The walk follows at once, without waiting, so the server has to notice the changes by the
    // next call.
    write("S3/Station.xml", "<Station><Name>Line 33</Name></Station>");
    write("S3/R7/Robot.xml", "<Robot><Name>Robot 7</Name></Robot>");
    write("A/Station.xml", "<Station><Name>Line A</Name></Station>");
    EXPECT_EQ(fullWalk(*plantree), (Names{"Line A", "Line 1", " Robot 1", " Robot 2", "Line 1", " Robot 1",
                                          " Robot 2", "Line 33", " Robot 7"}));
    // The files that did not change are answered from memory; the ones rewritten or new are read
    // once. A now comes first in the order, which moves the index of each later station.
    EXPECT_EQ(counted.reads, (Reads{{"A/Station.xml", 1}, {"S3/Station.xml", 1}, {"S3/R7/Robot.xml", 1}}));

    // A robot folder removed, a station renamed by a save that replaces its file.
    counted.reads.clear();
    // A folder that disappears costs no read: R2 is dropped from the list and does not show up in
    // the counts.
    std::filesystem::remove_all(root() + "S1/R2");
    write("S2/Station.new", "<Station><Name>Line 2</Name></Station>");
    // The rename puts another file under the old name instead of writing into the existing one, so
    // noticing writes to the old file would not be enough.
    std::filesystem::rename(root() + "S2/Station.new", root() + "S2/Station.xml");
    EXPECT_EQ(fullWalk(*plantree),
              (Names{"Line A", "Line 1", " Robot 1", "Line 2", " Robot 9", "Line 33", " Robot 7"}));
    // Line 2's robot is walked for the first time.
    EXPECT_EQ(counted.reads, (Reads{{"S2/Station.xml", 1}, {"S2/R1/Robot.xml", 1}}));
}

// A large factory is walked with a bounded number of watches; a folder beyond them is looked at on disk.
TEST_F(PlantreeStructure, ALargeFactoryHoldsABoundedNumberOfWatches)
{
    m_folder.write("large/Factory.xml", "<Factory><Name>Large</Name></Factory>");
    const std::string large = m_folder.path().string() + "/large/";
    // With three robots each, 300 stations make 1200 folders below the root, one for each name the
    // walk returns.
    for (int station = 0; station < 300; ++station) {
        m_folder.write("large/S" + std::to_string(station) + "/Station.xml",
                       "<Station><Name>Line " + std::to_string(station) + "</Name></Station>");
        for (int robot = 0; robot < 3; ++robot)
            m_folder.write("large/S" + std::to_string(station) + "/R" + std::to_string(robot) + "/Robot.xml",
                           "<Robot><Name>Robot " + std::to_string(robot) + "</Name></Robot>");
    }
    const com::ComPtr<IPlantree> plantree = newPlantree();
    ASSERT_EQ(plantree->SetFactoryRoot(BSTR::fromUtf8(large)), S_OK);
    const std::vector<std::string> names = fullWalk(*plantree);
    ASSERT_EQ(names.size(), 1200u);
    // The count covers the whole process, so it includes the watches of other servers that live in
    // it.
    EXPECT_LE(heldWatches(), torvoplantree::FolderWatch::maxWatches);

    // The new name is as long as the old one, so the file keeps its size and the change cannot be
    // told from that.
    m_folder.write("large/S299/R2/Robot.xml", "<Robot><Name>Robot 9</Name></Robot>");
    BSTR robot;
    // The new name must come back whether or not this robot's folder was among those that got a
    // watch.
    ASSERT_EQ(plantree->GetRobotNameInStation(BSTR(u"Line 299"), 2, &robot), S_OK);
    EXPECT_EQ(robot.toUtf8(), "Robot 9");
}

} // namespace torvoplantreetest
