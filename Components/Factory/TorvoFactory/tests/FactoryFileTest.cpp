// What the station and robot objects write into the factory's files: their own elements, in order, and
// every other element of an existing file kept; nothing when the save cannot succeed.

#include "TorvoFactoryFixture.h"

namespace torvofactorytest {

namespace {

using namespace TORVOFACTORYLib;

class FactoryFile : public TorvoFactoryFixture {};

// Searches for each part from where the part before it was found, so other text may stand between
// them. The position is not moved past a match: a part that is a prefix of the one before it would
// match at the same place.
bool inOrder(const std::string& text, std::initializer_list<const char*> parts)
{
    std::size_t at = 0;
    for (const char* part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos)
            return false;
    }
    return true;
}

} // namespace

TEST_F(FactoryFile, ANewRobotFileHoldsNameTypeAndAddressInThatOrder)
{
    write("R/Robot.xml", "<Robot><Name>Robot 1</Name><Type>T</Type><IpAddress>1.2.3.4</IpAddress></Robot>");
    com::ComPtr<IRobot> robot = newRobot();
    EXPECT_EQ(robot->Load(BSTR::fromUtf8(path("R/Robot.xml"))), S_OK);
    // SaveAs makes no folder itself, so the target folder is created first, while the file in it
    // does not exist yet.
    std::filesystem::create_directories(path("New"));
    EXPECT_EQ(robot->SaveAs(BSTR::fromUtf8(path("New/Robot.xml"))), S_OK);
    const std::string file = read("New/Robot.xml");
    EXPECT_TRUE(inOrder(file, {"<Robot>", "<Name>Robot 1</Name>", "<Type>T</Type>", "<IpAddress>1.2.3.4</IpAddress>",
                               "</Robot>"}))
        << file;
}

TEST_F(FactoryFile, SavingOverARobotFileKeepsWhatTheObjectDoesNotOwn)
{
    // The third part ends inside its Translation element; the text written below closes it. It is
    // compared as one run, so an element added between these tags would fail the test.
    const std::string kept[] = {"<Directories><GlobalData>G</GlobalData><ControllerFolder>Ctl</ControllerFolder>"
                                "</Directories>",
                                "<Tool><VrmlPointer>gun.wrl</VrmlPointer></Tool>",
                                "<Applicator><Name>A1</Name><Transform><Translation><X>1.5</X>"};
    write("R/Robot.xml", "<Robot><Name>Robot 1</Name>" + kept[0] + kept[1] +
                             "<Process><Applicators>" + kept[2] +
                             "</Translation></Transform></Applicator></Applicators></Process></Robot>");
    com::ComPtr<IRobot> robot = newRobot();
    EXPECT_EQ(robot->Load(BSTR::fromUtf8(path("R/Robot.xml"))), S_OK);
    EXPECT_EQ(robot->put_strName(BSTR::fromUtf8("Robot 2")), S_OK);
    EXPECT_EQ(robot->SaveAs(BSTR::fromUtf8(path("R/Robot.xml"))), S_OK);
    std::string file = read("R/Robot.xml");
    // The saved file may be laid out with other line breaks and indents than the input, so white
    // space is removed from both sides before comparing. That is why the new name is looked for as
    // Robot2.
    file.erase(std::remove_if(file.begin(), file.end(), [](char c) { return c == '\n' || c == '\t' || c == ' '; }),
               file.end());
    for (std::string part : kept) {
        part.erase(std::remove(part.begin(), part.end(), ' '), part.end());
        EXPECT_NE(file.find(part), std::string::npos) << part << " in " << file;
    }
    EXPECT_NE(file.find("<Name>Robot2</Name>"), std::string::npos);
    // The input had no Type element, so the save adds one with the default type.
    EXPECT_NE(file.find("<Type>Robot</Type>"), std::string::npos);
}

TEST_F(FactoryFile, AFailedSaveWritesNothingAndSaysSo)
{
    com::ComPtr<IRobot> robot = newRobot();
    EXPECT_EQ(robot->put_strName(BSTR::fromUtf8("R")), S_OK);
    // A null BSTR, an empty path and a folder that does not exist give the same result.
    EXPECT_EQ(robot->SaveAs(BSTR()), E_FAIL);
    EXPECT_EQ(robot->SaveAs(BSTR::fromUtf8("")), E_FAIL);
    EXPECT_EQ(robot->SaveAs(BSTR::fromUtf8(path("missing/Robot.xml"))), E_FAIL);
    // The failed save must not have created the folder on its way.
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

} // namespace torvofactorytest
