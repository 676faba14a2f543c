// The kind of a factory file, the files of named stations and robots, and the names the files carry.

#include "Shared/Testing/FactoryTreeFixture.h"

namespace qorfactorytest {

namespace {

using namespace QorFactoryLib;

class FactoryFiles : public FactoryTree {
protected:
    // m_factory has its initializer at its declaration, so it exists before this body sets the
    // root.
    FactoryFiles() { EXPECT_EQ(m_factory->put_FactoryRoot(text(root())), S_OK); }

    int typeOf(const std::string& file)
    {
        // No kind has the value -1, so a call that leaves the result untouched fails the
        // comparison. An unknown kind is still answered with S_OK.
        int type = -1;
        EXPECT_EQ(m_factory->GetType(text(file), &type), S_OK);
        return type;
    }
    std::string fileOf(const BSTR& station, const BSTR& robot)
    {
        // The text set beforehand shows whether the call writes its result; a null result then
        // reads as "<null>" and stays distinct from an empty string.
        BSTR file(u"unset");
        EXPECT_EQ(m_factory->GetFile(station, robot, &file), S_OK);
        return shown(file);
    }
    std::string nameIn(const std::string& file)
    {
        BSTR name(u"unset");
        EXPECT_EQ(m_factory->GetName(text(file), &name), S_OK);
        return shown(name);
    }

    com::ComPtr<IFactory> m_factory = newFactory();
};

// A depth of 2 gives <a><a></a></a>, which is well formed, so a test with a large depth is about
// the nesting and not about a syntax error.
std::string deeplyNested(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    for (int i = 0; i < depth; ++i)
        xml += "</a>";
    return xml;
}

} // namespace

TEST_F(FactoryFiles, TheDocumentElementGivesTheKind)
{
    struct Case {
        std::string file;
        int type;
    };
    // The element's letter case does not matter, as lower.xml shows. Every path that gives no
    // factory document, be it an empty file, broken XML, a folder, a missing file or an empty
    // path, is typeUnknown and not an error. The 100000 levels of nested.xml must be survived as
    // well; its document element is no factory kind.
    const Case cases[] = {
        {root() + "Factory.xml", typeFactory},
        {root() + "S1/Station.xml", typeStation},
        {root() + "S1/R1/Robot.xml", typeRobot},
        {write("lower.xml", "<robot><Name>r</Name></robot>"), typeRobot},
        {write("other.xml", "<Cell/>"), typeUnknown},
        {write("empty.xml", ""), typeUnknown},
        {root() + "S3/Station.xml", typeUnknown},
        {write("nested.xml", deeplyNested(100000)), typeUnknown},
        {root() + "missing.xml", typeUnknown},
        {root() + "S2", typeUnknown},
        {"", typeUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typeOf(c.file), c.type) << c.file;
    EXPECT_EQ(m_factory->GetType(text(root()), nullptr), E_POINTER);
}

TEST_F(FactoryFiles, AHugeFileIsNoFactoryFile)
{
    // 17u << 20 is 17825792 bytes of name in an otherwise valid robot document, so its size alone
    // makes the file unknown. The name is then null, as for a file that does not load.
    const std::string huge = write("huge.xml", "<Robot><Name>" + std::string(17u << 20, 'x') + "</Name></Robot>");
    EXPECT_EQ(typeOf(huge), typeUnknown);
    EXPECT_EQ(nameIn(huge), "<null>");
}

TEST_F(FactoryFiles, StationsAndRobotsAreFoundByTheirStoredNames)
{
    const std::string station = root() + "S1/Station.xml";
    // A null robot name asks for the station's own file.
    EXPECT_EQ(fileOf(text("line 1"), BSTR()), station);
    // Names are compared without regard to letter case.
    EXPECT_EQ(fileOf(text("LINE 1"), text("ROBOT 1")), root() + "S1/R1/Robot.xml");
    EXPECT_EQ(fileOf(text("Line 1"), text("Robot 2")), "<null>");
    // An empty robot name is not the same as a null one: it is looked up as a name, and no robot
    // of this station has it.
    EXPECT_EQ(fileOf(text("Line 1"), text("")), "<null>");
    // S1 is the folder's name; only the name stored in the file counts.
    EXPECT_EQ(fileOf(text("S1"), BSTR()), "<null>");
    EXPECT_EQ(fileOf(text("Broken"), BSTR()), "<null>");
    EXPECT_EQ(m_factory->GetFile(text("Line 1"), BSTR(), nullptr), E_POINTER);
}

TEST_F(FactoryFiles, AnEmptyNameFindsTheFirstFileWithoutAName)
{
    // This station has no Name element and the robot below has an empty one; both are found by the
    // empty name.
    write("S0/Station.xml", "<Station><Conveyor><Speed>1</Speed></Conveyor></Station>");
    write("S0/RA/Robot.xml", "<Robot><Name></Name></Robot>");
    EXPECT_EQ(fileOf(text(""), BSTR()), root() + "S0/Station.xml");
    EXPECT_EQ(fileOf(text(""), text("")), root() + "S0/RA/Robot.xml");
}

TEST_F(FactoryFiles, TheNameIsTheTextOfTheKindsNameElement)
{
    // The text of nested elements belongs to the name, and only the first Name counts, which gives
    // "Linje ø".
    write("S5/Station.xml", "<Station><Name>Linje <b>ø</b></Name><Name>second</Name></Station>");
    struct Case {
        std::string file;
        std::string name;
    };
    // A file that loads but holds no usable name gives an empty string, and one that does not load
    // gives null. The Name inside Cell is not read, because Cell is no factory kind. In deep.xml
    // the name follows 100000 nested elements and must still be found.
    const Case cases[] = {
        {root() + "Factory.xml", "Plant"},
        {root() + "S1/Station.xml", "Line 1"},
        {root() + "S1/R1/Robot.xml", "Robot 1"},
        {root() + "S5/Station.xml", "Linje ø"},
        {write("noname.xml", "<Station><Conveyor/></Station>"), ""},
        {write("other.xml", "<Cell><Name>c</Name></Cell>"), ""},
        {write("deep.xml", "<Station>" + deeplyNested(100000) + "<Name>deep</Name></Station>"), "deep"},
        {root() + "S3/Station.xml", "<null>"},
        {root() + "missing.xml", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameIn(c.file), c.name) << c.file;
    EXPECT_EQ(m_factory->GetName(text(root()), nullptr), E_POINTER);
}

TEST_F(FactoryTreeWithoutXmlServer, EachCallShowsTheInstallationMessageOnce)
{
    const com::ComPtr<IFactory> factory = newFactory();
    EXPECT_EQ(factory->put_FactoryRoot(text(root())), S_OK);
    m_prompts.answerMessageBox(IDOK);
    int type = -1;
    EXPECT_EQ(factory->GetType(text(root() + "Factory.xml"), &type), S_OK);
    EXPECT_EQ(type, typeUnknown);
    // GetFile would have to read a station and then a robot, yet it may show one message only; a
    // second box would raise the total above two.
    m_prompts.answerMessageBox(IDOK);
    BSTR file(u"unset");
    EXPECT_EQ(factory->GetFile(text("Line 1"), text("Robot 1"), &file), S_OK);
    EXPECT_TRUE(file.IsNull());
    ASSERT_EQ(m_prompts.prompts().size(), 2u);
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts()) {
        EXPECT_EQ(prompt.text, "QorXml.dll or one of it's components not installed properly!");
        EXPECT_EQ(prompt.caption, "Error");
        EXPECT_EQ(prompt.icon, MB_ICONERROR);
    }
    EXPECT_TRUE(m_prompts.faults().empty());
}

} // namespace qorfactorytest
