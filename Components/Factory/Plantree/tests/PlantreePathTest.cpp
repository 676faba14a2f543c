// The station and robot a path lies in, and the definition file of its robot in the robot library.

#include "PlantreeFixture.h"

#include "Platform/Ui/PromptCodes.h"

#include <algorithm>
#include <filesystem>

namespace torvoplantreetest {

namespace {

using namespace TORVOPLANTREELib;

using PlantreePaths = PlantreeTree;

} // namespace

// The files are worked out from the path's folders below the root, the names are read from disk. A
// path without a station or robot is no error: the calls give S_OK and an empty string, not a null
// one.
TEST_F(PlantreePaths, APathGivesTheStationAndRobotItLiesIn)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    // A backup of the tree below another folder that holds the root's path in its own.
    const std::string backup = m_folder.path().string() + "/old" + root();
    // Letter case is ignored when a path is matched against the root, and the answer is spelled as
    // the root was set, not as the path was given.
    std::string upperRoot = root();
    std::transform(upperRoot.begin(), upperRoot.end(), upperRoot.begin(), ::toupper);
    struct Case {
        std::string path;
        std::string stationFile;
        std::string robotFile;
        std::string stationName;
        std::string robotName;
    };
    // S9/R9 does not exist, yet its file paths are given; its names are empty because there is
    // nothing to read. A bare "S1" gives a station name but no station file. The path through ".."
    // gives nothing at all, though it contains S1/R1 at its end, and so does the backup, where the
    // root's text appears in the middle of the path and not at its start.
    const Case cases[] = {
        {root() + "S1/R1/Controller/MAIN.PRG", root() + "S1/Station.xml", root() + "S1/R1/Robot.xml", "Line 1",
         "Robot 1"},
        {root() + "S1/R1/x.prg", root() + "S1/Station.xml", root() + "S1/R1/Robot.xml", "Line 1", "Robot 1"},
        {root() + "S1/x.prg", root() + "S1/Station.xml", "", "Line 1", ""},
        {root() + "S9/R9/x.prg", root() + "S9/Station.xml", root() + "S9/R9/Robot.xml", "", ""},
        {root() + "x.prg", "", "", "", ""},
        {root() + "S1", "", "", "Line 1", ""},
        {"/elsewhere/S1/R1/x.prg", "", "", "", ""},
        {backup + "S1/R1/x.prg", "", "", "", ""},
        {root() + "S1/../../S1/R1/x.prg", "", "", "", ""},
        {upperRoot + "S1/R1/x.prg", root() + "S1/Station.xml", root() + "S1/R1/Robot.xml", "Line 1", "Robot 1"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        BSTR stationFile, robotFile, stationName, robotName;
        const BSTR path = BSTR::fromUtf8(c.path);
        EXPECT_EQ(plantree->GetStationFileFor(path, &stationFile), S_OK);
        EXPECT_EQ(plantree->GetRobotFileFor(path, &robotFile), S_OK);
        EXPECT_EQ(plantree->GetStationNameFor(path, &stationName), S_OK);
        EXPECT_EQ(plantree->GetRobotNameFor(path, &robotName), S_OK);
        EXPECT_EQ(shown(stationFile), c.stationFile) << c.path;
        EXPECT_EQ(shown(robotFile), c.robotFile) << c.path;
        EXPECT_EQ(shown(stationName), c.stationName) << c.path;
        EXPECT_EQ(shown(robotName), c.robotName) << c.path;
    }
    EXPECT_EQ(plantree->GetStationFileFor(BSTR(u"x"), nullptr), E_POINTER);
    EXPECT_EQ(plantree->GetRobotFileFor(BSTR(u"x"), nullptr), E_POINTER);
    EXPECT_EQ(plantree->GetStationNameFor(BSTR(u"x"), nullptr), E_POINTER);
    EXPECT_EQ(plantree->GetRobotNameFor(BSTR(u"x"), nullptr), E_POINTER);
}

// Robot 1's type is written irb-a and the definition file says IRB-A, so a.xml is found only if
// the comparison ignores letter case.
TEST_F(PlantreePaths, TheRobotTypeFindsItsDefinitionFileInAnyLetterCase)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    // No definition file has the type IRB-Z: the search runs to its end and finds nothing, which
    // is S_OK with a null string.
    write("S1/R4/Robot.xml", "<Robot><Name>Robot 4</Name><Type>IRB-Z</Type></Robot>");
    struct Case {
        std::string path;
        std::string definition;
        HRESULT result;
    };
    // E_PENDING stands for a robot whose type cannot be told, S_OK with null for a path without a
    // robot or a type without a definition file.
    const Case cases[] = {
        {root() + "S1/R1/x.prg", library() + "a.xml", S_OK},
        {root() + "S1/R4/x.prg", "<null>", S_OK},
        {root() + "S1/R2/x.prg", "<null>", E_PENDING},   // no type
        {root() + "S1/R8/x.prg", "<null>", E_PENDING},   // no Robot.xml
        {root() + "S1/x.prg", "<null>", S_OK},          // no robot
        {"/elsewhere/x.prg", "<null>", S_OK},
    };
    for (const Case& c : cases) {
        BSTR definition(u"old");
        EXPECT_EQ(plantree->GetRobotDefinitionFileFor(BSTR::fromUtf8(c.path), &definition), c.result) << c.path;
        EXPECT_EQ(shown(definition), c.definition) << c.path;
    }
    // The server is the one already in use, so a changed library folder has to take effect without
    // making a new server. A folder that does not exist gives E_PENDING.
    setRobots(m_folder.path().string() + "/missing");
    BSTR definition;
    EXPECT_EQ(plantree->GetRobotDefinitionFileFor(BSTR::fromUtf8(root() + "S1/R1/x.prg"), &definition), E_PENDING);
    EXPECT_EQ(plantree->GetRobotDefinitionFileFor(BSTR(u"x"), nullptr), E_POINTER);
    // None of the cases above, not even the missing library folder, puts a message before the
    // user.
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(PlantreePaths, AnEmptyLibraryIsReportedOncePerCall)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    std::filesystem::create_directories(m_folder.path() / "empty");
    // The folder exists but holds no definition files; that is the case that gets a message,
    // unlike a missing folder.
    setRobots((m_folder.path() / "empty").string());
    // One answer for each of the two calls below.
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    for (int call = 0; call < 2; ++call) {
        BSTR definition(u"old");
        // The call still succeeds with a null string, so a host learns of the empty library from
        // the message and not from the result.
        EXPECT_EQ(plantree->GetRobotDefinitionFileFor(BSTR::fromUtf8(root() + "S1/R1/x.prg"), &definition), S_OK);
        EXPECT_EQ(shown(definition), "<null>");
    }
    // Two calls, two messages: the server does not remember that it has already reported the empty
    // library. The size is asserted before the loop looks at the prompts one by one.
    ASSERT_EQ(m_prompts.prompts().size(), 2u);
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts()) {
        EXPECT_EQ(prompt.text, "No robot definition files found in the robot library.");
        EXPECT_EQ(prompt.caption, "Error");
        EXPECT_EQ(prompt.icon, MB_ICONSTOP);
    }
    EXPECT_TRUE(m_prompts.faults().empty());
}

} // namespace torvoplantreetest
