// The station and robot files of a path, by the folders of the path below the root.

#include "Shared/Testing/FactoryTreeFixture.h"

namespace qorfactorytest {

namespace {

using namespace QorFactoryLib;

class FactoryPaths : public FactoryTree {
protected:
    FactoryPaths() { EXPECT_EQ(m_factory->put_FactoryRoot(text(root())), S_OK); }

    std::string stationFor(const std::string& path)
    {
        BSTR station;
        EXPECT_EQ(m_factory->GetStationFor(text(path), &station), S_OK);
        return shown(station);
    }
    std::string robotFor(const std::string& path)
    {
        BSTR robot;
        EXPECT_EQ(m_factory->GetRobotFor(text(path), &robot), S_OK);
        return shown(robot);
    }

    com::ComPtr<IFactory> m_factory = newFactory();
};

std::string upperCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TEST_F(FactoryPaths, APathGivesTheFilesOfTheFoldersItLiesIn)
{
    const std::string station = root() + "S1/Station.xml";
    const std::string robot = root() + "S1/R1/Robot.xml";
    const std::string program = root() + "S1/R1/Controller/MAIN.PRG";
    struct Case {
        std::string path;
        std::string station;
        std::string robot;
    };
    const Case cases[] = {
        {root() + "S1", "", ""},
        {root() + "S1/", "", ""},
        {station, station, ""},
        {root() + "S1/R1", station, ""},
        {root() + "S1/R1/", station, ""},
        {robot, station, robot},
        {program, station, robot},
        {root() + "S1/R1/Controller", station, robot},
        // The root in other letter case resolves; the answer is spelled with the held root.
        {upperCased(root()) + "S1/R1/Controller/MAIN.PRG", station, robot},
        {root() + "./S1//R1/Controller/../Controller/MAIN.PRG", station, robot},
        // No Station.xml, or a folder that is no robot.
        {root() + "S2/R9/Controller/X.PRG", "", ""},
        {root() + "S1/R9/Controller/X.PRG", station, ""},
        {root() + "notes.txt", "", ""},
        {root(), "", ""},
        // Outside the root: a backup of the tree elsewhere, a way out through "..", a sibling folder.
        {m_folder.path().string() + "/home/u/old/plant/S1/R1/Controller/MAIN.PRG", "", ""},
        {"/home/u/old" + root() + "S1/R1/Controller/MAIN.PRG", "", ""},
        {root() + "S1/../../etc/x.prg", "", ""},
        {m_folder.path().string() + "/plantation/S1/R1/Controller/MAIN.PRG", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stationFor(c.path), c.station) << c.path;
        EXPECT_EQ(robotFor(c.path), c.robot) << c.path;
    }
}

TEST_F(FactoryPaths, NamesOfAnyCharactersSurvive)
{
    write("Linje ø/Station.xml", "<Station><Name>Linje ø</Name></Station>");
    write("Linje ø/Robot 1 \"x\"/robot.XML", "<Robot><Name>R</Name></Robot>");
    const std::string program = root() + "Linje ø/Robot 1 \"x\"/Controller/MAIN.PRG";
    EXPECT_EQ(stationFor(program), root() + "Linje ø/Station.xml");
    EXPECT_EQ(robotFor(program), root() + "Linje ø/Robot 1 \"x\"/robot.XML");
}

TEST_F(FactoryPaths, NullResultPointersAreRefused)
{
    EXPECT_EQ(m_factory->GetStationFor(text(root()), nullptr), E_POINTER);
    EXPECT_EQ(m_factory->GetRobotFor(text(root()), nullptr), E_POINTER);
}

} // namespace qorfactorytest
