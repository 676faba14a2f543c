// The stations of the root and the robots of a station by index, and the names their files carry.

#include "Platform/Testing/BuildFolders.h"
#include "Shared/Testing/FactoryTreeFixture.h"

#include "Components/Factory/QorFactory/CFactoryBase.h"

namespace qorfactorytest {

namespace {

// Folders A (valid), B (no file) and C (valid), each also as a robot folder of A.
class FactoryEnumeration : public FactoryTree {
protected:
    FactoryEnumeration()
    {
        write("A/Station.xml", "<Station><Name>a</Name></Station>");
        std::filesystem::create_directories(root() + "B");
        write("C/Station.xml", "<Station><Name>c</Name></Station>");
        write("A/A/Robot.xml", "<Robot><Name>ra</Name></Robot>");
        std::filesystem::create_directories(root() + "A/B");
        write("A/C/Robot.xml", "<Robot><Name>rc</Name></Robot>");
        // A plain file beside the robot folders; A must still count two robots.
        write("A/notes.txt", "");
    }
};

// The tree of A, B and C alone.
std::string onlyABC(const std::string& root)
{
    // S1 to S4 come from the base fixture. They are deleted on disk, so this has to run before the
    // stations are counted; remove_all does not mind a folder that is absent.
    for (const char* station : {"S1", "S2", "S3", "S4"})
        std::filesystem::remove_all(root + station);
    return root;
}

} // namespace

TEST_F(FactoryEnumeration, OnlyFoldersWhoseFileLoadsTakeAnIndex)
{
    qorfactory::CFactoryBase factory;
    factory.SetFactoryRoot(onlyABC(root()));
    EXPECT_EQ(factory._GetStations(), 2);
    EXPECT_EQ(factory._GetStationFile(0), root() + "A/Station.xml");
    // Indexes have no gaps: B has no station file and is passed over, so C takes index 1 and not
    // 2.
    EXPECT_EQ(factory._GetStationFile(1), root() + "C/Station.xml");
    // An index equal to the count and a negative one both give an empty string rather than a
    // failure.
    EXPECT_EQ(factory._GetStationFile(2), "");
    EXPECT_EQ(factory._GetStationFile(-1), "");

    const std::string stationA = root() + "A/Station.xml";
    // The robots are asked for by the station's file, not by its folder.
    EXPECT_EQ(factory._GetRobots(stationA), 2);
    EXPECT_EQ(factory._GetRobotFile(stationA, 0), root() + "A/A/Robot.xml");
    EXPECT_EQ(factory._GetRobotFile(stationA, 1), root() + "A/C/Robot.xml");
    EXPECT_EQ(factory._GetRobotFile(stationA, 2), "");
    EXPECT_EQ(factory._GetName(factory._GetRobotFile(stationA, 1)), "rc");
    // Folders without a file, such as B and A/B, are skipped without a message to the user.
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(FactoryEnumeration, TheFactoryTreeCountsItsLoadingStations)
{
    qorfactory::CFactoryBase factory;
    factory.SetFactoryRoot(root());
    // A, C, S1 and S4; S2 has no file and S3's does not parse.
    EXPECT_EQ(factory._GetStations(), 4);
    // With A, C, S1 and S4 at indexes 0 to 3, the last valid index is S4's.
    EXPECT_EQ(factory._GetStationFile(3), root() + "S4/Station.xml");
    EXPECT_EQ(factory._GetName(root() + "Factory.xml"), "Plant");
    // A file that does not parse gives an empty name here, where IFactory's GetName gives a null
    // string.
    EXPECT_EQ(factory._GetName(root() + "S3/Station.xml"), "");
}

TEST_F(FactoryEnumeration, AMissingRootOrARootThatIsAFileHasNoStations)
{
    qorfactory::CFactoryBase factory;
    for (const std::string& missing : {root() + "absent", root() + "notes.txt"}) {
        factory.SetFactoryRoot(missing);
        EXPECT_EQ(factory._GetStations(), 0) << missing;
        EXPECT_EQ(factory._GetStationFile(0), "") << missing;
    }
    // A station file whose folder does not exist gives a count of zero, not an error.
    EXPECT_EQ(factory._GetRobots(root() + "absent/Station.xml"), 0);
}

TEST_F(FactoryTreeWithoutXmlServer, TheNameOfAMissingFileMakesNoDocument)
{
    qorfactory::CFactoryBase factory;
    factory.SetFactoryRoot(root());
    // No answer has been queued yet, so the missing file has to be noticed before an XML document
    // is asked for.
    EXPECT_EQ(factory._GetName(root() + "missing.xml"), "");
    EXPECT_TRUE(m_prompts.prompts().empty());

    // Each answer is queued before the call that shows its box. The whole count of stations may
    // show one message only, and reading the name one more, which makes the two prompts checked at
    // the end.
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(factory._GetStations(), 0);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(factory._GetName(root() + "Factory.xml"), "");
    EXPECT_EQ(m_prompts.prompts().size(), 2u);
}

} // namespace qorfactorytest

namespace qorfactorytest {

TEST_F(FactoryEnumeration, TheSampleFactoryHasTwoStationsAndThreeRobots)
{
    // The results are compared as text, so the sample root must already be in its resolved
    // spelling and end with the separator.
    const std::string sample =
        std::filesystem::weakly_canonical(testing_support::BuildFolders::inSources("examples/factory")).string() +
        "/";
    qorfactory::CFactoryBase factory;
    factory.SetFactoryRoot(sample);
    ASSERT_EQ(factory._GetStations(), 2);
    // The sum holds whichever of the two stations has more robots.
    EXPECT_EQ(factory._GetRobots(factory._GetStationFile(0)) + factory._GetRobots(factory._GetStationFile(1)), 3);
    const std::string program = sample + "Station1/Robot1/Controller/MAIN.PRG";
    // The station and robot files are derived from a path deeper in the tree: Station1 gives the
    // station, Robot1 below it the robot.
    EXPECT_EQ(factory.StationFileFor(program), sample + "Station1/Station.xml");
    EXPECT_EQ(factory._GetName(factory.RobotFileFor(program)), "Robot 1");
}

} // namespace qorfactorytest
