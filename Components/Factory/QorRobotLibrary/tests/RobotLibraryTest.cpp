// The lookups of the robot library: definition files by type and name, the folder from the setting.

#include "RobotLibraryFixture.h"

#include "Shared/FactoryFiles/CRobotLibraryBase.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/StandardLocations.h"

#include <algorithm>

namespace qorrobotlibrarytest {

namespace {

using namespace QORROBOTLIBRARYLib;
using kvshared::CRobotLibraryBase;

} // namespace

// The server must be creatable by the plain ProgID and by the one with the version suffix.
TEST_F(RobotLibrary, BothProgIdsCreateTheServer)
{
    for (const char16_t* name : {u"QorRobotLibrary.RobotLibrary", u"QorRobotLibrary.RobotLibrary.1"}) {
        com::ComPtr<IRobotLibrary> robotLibrary;
        EXPECT_EQ(com::InstanceCreation::create(name, robotLibrary), S_OK);
        EXPECT_TRUE(robotLibrary);
    }
}

TEST_F(RobotLibrary, TypesAndNamesFindTheirFirstDefinitionFileInAnyLetterCase)
{
    const com::ComPtr<IRobotLibrary> robotLibrary = newLibrary();
    struct Case {
        bool byType;
        std::string wanted;
        std::string file;
    };
    // "IRB" finds nothing although "IRB-A" exists, so a type must match as a whole. "twin" gives
    // b.xml, the first of two files with that name, while type "T2" still reaches c.xml. The empty
    // name matches d.xml, which has no name element, and "OTHER" stands only in f.txt, which is
    // not searched.
    const Case cases[] = {
        {true, "irb-a", "a.xml"}, {true, "IRB-A", "a.xml"}, {true, "T2", "c.xml"},   {true, "OTHER", ""},
        {true, "IRB", ""},        {false, "twin", "b.xml"}, {false, "", "d.xml"},    {false, "ALPHA", "a.xml"},
        {false, "Other", ""},
    };
    for (const Case& c : cases) {
        BSTR file;
        const HRESULT result = c.byType ? robotLibrary->GetRobotXmlFromType(BSTR::fromUtf8(c.wanted), &file)
                                        : robotLibrary->GetRobotXmlFromName(BSTR::fromUtf8(c.wanted), &file);
        EXPECT_EQ(result, S_OK) << c.wanted;
        // A miss is expected as an empty string, a hit as the full path with the library folder in
        // front.
        EXPECT_EQ(shown(file), c.file.empty() ? "" : library() + c.file) << c.wanted;
    }
    // Each method must refuse a null output pointer, even where the type or name exists.
    EXPECT_EQ(robotLibrary->GetRobotXmlFromType(BSTR(u"T1"), nullptr), E_POINTER);
    EXPECT_EQ(robotLibrary->GetRobotXmlFromName(BSTR(u"Twin"), nullptr), E_POINTER);
    EXPECT_EQ(robotLibrary->SelectRobot(nullptr), E_POINTER);
}

TEST_F(RobotLibrary, EveryLoadingFileIsListedAndATwinNameLeadsToTheFirst)
{
    std::vector<std::string> names = CRobotLibraryBase::RobotNames();
    // Sorted here so that the check does not depend on the order in which the names are returned.
    std::sort(names.begin(), names.end());
    // Five .xml files give four names: e.xml does not load and is left out, d.xml counts with an
    // empty name, and both twins are kept.
    EXPECT_EQ(names, (std::vector<std::string>{"", "Alpha", "Twin", "Twin"}));
    EXPECT_EQ(CRobotLibraryBase::GetTypeFromName("Twin"), "T1");
    EXPECT_EQ(CRobotLibraryBase::GetTypeFromName(""), "NN");
    EXPECT_EQ(CRobotLibraryBase::GetTypeFromName("Nobody"), "");
}

TEST_F(RobotLibrary, TheSettingNamesTheFolderOrTheFallbackIsUsed)
{
    const std::string fallback = (platform::StandardLocations::programFolder() / "Robot Library/").string();
    // The same folder written with a backslash before its last part, as a Windows path would have
    // it.
    std::string windowsForm = m_folder.path().string() + "\\lib";
    struct Case {
        std::string value;
        std::string folder;
        std::string used;
    };
    // The first four values are spellings of one folder, and all must come back with forward
    // slashes and one closing slash. A missing folder, a plain file and an empty value give an
    // empty folder, and then the fallback is used.
    const Case cases[] = {
        {library(), library(), library()},
        {m_folder.path().string() + "/lib", library(), library()},
        {windowsForm, library(), library()},
        {windowsForm + "\\", library(), library()},
        {m_folder.path().string() + "/missing", "", fallback},
        {write("plain.txt", "a file"), "", fallback},
        {"", "", fallback},
    };
    for (const Case& c : cases) {
        // The setting changes within one process, so the folder has to be read anew for each
        // lookup.
        setRobots(c.value);
        EXPECT_EQ(CRobotLibraryBase::GetLibraryFolder(), c.folder) << c.value;
        EXPECT_EQ(CRobotLibraryBase::LibraryFolderOrFallback(), c.used) << c.value;
    }
    // With the fallback in use, a type known only to the test's own folder must not be found, and
    // the call still succeeds.
    setRobots(m_folder.path().string() + "/missing");
    BSTR file;
    EXPECT_EQ(newLibrary()->GetRobotXmlFromType(BSTR(u"IRB-A"), &file), S_OK);
    EXPECT_EQ(shown(file), "");
}

TEST_F(RobotLibrary, AnEmptyLibraryFindsNothing)
{
    // The folder exists here, so the setting is accepted and the empty result comes from the
    // folder itself, not from the fallback.
    std::filesystem::create_directories(m_folder.path() / "empty");
    setRobots((m_folder.path() / "empty").string());
    EXPECT_TRUE(CRobotLibraryBase::RobotNames().empty());
    BSTR file;
    EXPECT_EQ(newLibrary()->GetRobotXmlFromName(BSTR(u"Alpha"), &file), S_OK);
    EXPECT_EQ(shown(file), "");
}

// The definition files are in place, but the document server is not registered, so none can be
// loaded. The lookups must then answer as for an empty library, with S_OK and empty results.
TEST_F(RobotLibraryWithoutXmlServer, TheLookupsFindNothingWithoutAMessage)
{
    BSTR file;
    EXPECT_EQ(newLibrary()->GetRobotXmlFromType(BSTR(u"IRB-A"), &file), S_OK);
    EXPECT_EQ(shown(file), "");
    EXPECT_TRUE(CRobotLibraryBase::RobotNames().empty());
    EXPECT_EQ(CRobotLibraryBase::GetTypeFromName("Alpha"), "");
}

} // namespace qorrobotlibrarytest
