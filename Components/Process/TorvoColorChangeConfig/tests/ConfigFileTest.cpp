// The configuration file read, written and asked for interlocks through the server's interface.

#include "ConfigFixture.h"

#include "Components/Process/TorvoColorChangeConfig/CColorChangeConfig.h"

#include "Platform/Com/ErrorObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <algorithm>

namespace colorchangeconfigtest {

namespace {

// Spelled out here instead of taken from ConfigFileFormat, so a change of the header the server
// expects makes these tests fail.
constexpr const char* header = "ColorChange Config File";

std::string withHeader(const std::string& lines)
{
    return std::string(header) + "\r\n" + lines;
}

class ConfigFile : public ConfigFixture {
protected:
    // Returns the interlock list as text, preceded by the result code when that is not S_OK. The
    // list starts as "untouched", so a call that leaves it alone can be told from one that sets it
    // to null.
    std::string interlocksOf(const char16_t* signal)
    {
        BSTR list(u"untouched");
        const HRESULT hr = m_config->GetInterlockListFor(BSTR(signal), &list);
        return (hr == S_OK ? "" : "hr " + std::to_string(hr) + " ") + shown(list);
    }
};

} // namespace

// Opens each text and compares what a save makes of it. The reader takes what lies between the
// first "IO=[" and the next "]" and splits it at commas. For V7 the alias "a,b" thus becomes two
// fields, a quote followed by a, and b followed by a quote. Neither is enclosed in quotes, so both
// stay as they are, and the writer puts its own pair around the first.
TEST_F(ConfigFile, RecordsAreReadLooselyAndWrittenInFull)
{
    const struct {
        const char* label;
        std::string lines;
        std::string saved;
    } cases[] = {
        {"blanks before a comma stay with the field", "IO=[ V1 ,GO,\"a\",3]", "IO=[V1 ,GO,\"a\",3]"},
        {"an alias ending in a blank keeps its quotes", "IO=[V1,GO,\"a\" ,3]", "IO=[V1,GO,\"\"a\" \",3]"},
        {"missing fields take their defaults", "IO=[V2]", "IO=[V2,DO,\"V2\",0]"},
        {"an empty alias becomes the name", "IO=[V3,AO,\"\",0]", "IO=[V3,AO,\"V3\",0]"},
        {"a record without a name is skipped", "IO=[,DO,\"x\",1]\r\nIO=[V4,DO,\"y\",1]", "IO=[V4,DO,\"y\",1]"},
        {"text around the record is ignored", "  x IO=[V5,GO,\"z\",2] ] IO=[V6]", "IO=[V5,GO,\"z\",2]"},
        {"a comma in an alias splits it", "IO=[V7,DO,\"a,b\",1]", "IO=[V7,DO,\"\"a\",b\"]"},
        {"a record without its bracket is no record", "IO=[V8,DO\r\nIO=[V9]", "IO=[V9,DO,\"V9\",0]"},
        {"a mask loses the blanks after it, as a saved one would", "IO=[a,DO,\"x\",3 \t,y]", "IO=[a,DO,\"x\",3]"},
        {"duplicates stay as read", "IO=[D]\nIO=[d]", "IO=[D,DO,\"D\",0]\r\nIO=[d,DO,\"d\",0]"},
        {"masks stay as written", "IO=[M,DO,\"m\",abc]\r\nIO=[N,DO,\"n\",99999999999]",
         "IO=[M,DO,\"m\",abc]\r\nIO=[N,DO,\"n\",99999999999]"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(open(withHeader(test.lines)), S_OK) << test.label;
        EXPECT_EQ(savedText(), withHeader(test.saved)) << test.label;
    }
}

TEST_F(ConfigFile, TheHeaderDecidesWhetherAFileIsAConfiguration)
{
    // The header counts only in the first line and only in its exact case. That line is also
    // searched for a record, which is why "ColorChange Config File IO=[A]" followed by "IO=[B]"
    // gives two signals.
    const struct {
        const char* label;
        std::string bytes;
        HRESULT opened;
        int signalCount;
    } cases[] = {
        {"only the header", header, S_OK, 0},
        {"the header anywhere in the first line", "# ColorChange Config File v2\nIO=[A]", S_OK, 1},
        {"the first line may carry a signal", "ColorChange Config File IO=[A]\nIO=[B]", S_OK, 2},
        {"no lines at all", "", S_FALSE, 0},
        {"no header", "IO=[A]\nColorChange Config File\nIO=[B]", S_FALSE, 0},
        {"the header in another case", "colorchange config file\nIO=[A]", S_FALSE, 0},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(open(test.bytes), test.opened) << test.label;
        EXPECT_EQ(static_cast<int>(names().size()), test.signalCount) << test.label;
    }
    // A file that does not exist is answered with S_FALSE, like one without the header, and not
    // with an error code.
    EXPECT_EQ(m_config->Open(path("missing.cfg")), S_FALSE);
}

TEST_F(ConfigFile, AFileThatFailsToOpenKeepsTheRememberedName)
{
    ASSERT_EQ(open(withHeader("IO=[A,DO,\"a\",1]")), S_OK);
    m_folder.write("other.cfg", "IO=[B]");
    // other.cfg has a record but no header. The failed open also drops the signals read before it,
    // so the list is empty afterwards.
    EXPECT_EQ(m_config->Open(path("other.cfg")), S_FALSE);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(m_config->Open(path("in.cfg")), S_OK);
    // The file changes after it was read, so the full text found below can only come from Save
    // writing the signals held in memory.
    m_folder.write("in.cfg", "changed on disk");
    EXPECT_EQ(m_config->Save(), S_OK);
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("in.cfg")), withHeader("IO=[A,DO,\"a\",1]"));
}

TEST_F(ConfigFile, InterlocksAreTheOtherSignalsSharingAGroup)
{
    // As groups, A (3) is in 1 and 2, B (2) in 2, C (4) in 3 and D (1) in 1. A meets B in group 2
    // and D in group 1, B and D do not meet each other, and C is alone, which gives a null list.
    ASSERT_EQ(open(withHeader("IO=[A,DO,\"a\",3]\nIO=[B,DO,\"b\",2]\nIO=[C,DO,\"c\",4]\nIO=[D,DO,\"d\",1]")), S_OK);
    EXPECT_EQ(interlocksOf(u"A"), "B|D");
    EXPECT_EQ(interlocksOf(u"B"), "A");
    EXPECT_EQ(interlocksOf(u"C"), "<null>");

    // Three masks at the edges: 0 and "abc" both count as no group, so Z and X share with nobody.
    // 99999999999 is limited to 2147483647, which has the bits of all sixteen groups set, so Huge
    // meets A, B, C and D.
    ASSERT_EQ(open(withHeader("IO=[A,DO,\"a\",3]\nIO=[B,DO,\"b\",2]\nIO=[C,DO,\"c\",4]\nIO=[D,DO,\"d\",1]\n"
                              "IO=[Z,DO,\"z\",0]\nIO=[X,DO,\"x\",abc]\nIO=[Huge,DO,\"h\",99999999999]")),
              S_OK);
    // "b" and "huge" are asked in another case than the file has, and are still found. The unknown
    // name answers S_FALSE, shown as 1, and leaves the list as it was.
    const std::pair<const char16_t*, std::string> cases[] = {
        {u"A", "B|D|Huge"}, {u"b", "A|Huge"}, {u"C", "Huge"},         {u"D", "A|Huge"},
        {u"Z", "<null>"},   {u"X", "<null>"}, {u"huge", "A|B|C|D"}, {u"unknown", "hr 1 untouched"},
    };
    for (const auto& [signal, expected] : cases)
        EXPECT_EQ(interlocksOf(signal), expected);
    EXPECT_EQ(m_config->GetInterlockListFor(BSTR(u"A"), nullptr), E_POINTER);
}

TEST_F(ConfigFile, SignalsAreAnsweredByIndex)
{
    ASSERT_EQ(open(withHeader("IO=[V1,GO,\"Valve one\",3]")), S_OK);
    BSTR text;
    EXPECT_EQ(m_config->GetSignalType(0, &text), S_OK);
    EXPECT_EQ(shown(text), "GO");
    EXPECT_EQ(m_config->GetSignalAlias(0, &text), S_OK);
    EXPECT_EQ(shown(text), "Valve one");
    // Index 1 is one past the only signal and gives E_FAIL, while -1 gives S_OK with an empty text
    // that replaces the alias still held in the variable.
    EXPECT_EQ(m_config->GetSignalName(1, &text), E_FAIL);
    EXPECT_EQ(m_config->GetSignalAlias(1, &text), E_FAIL);
    EXPECT_EQ(m_config->GetSignalName(-1, &text), S_OK);
    EXPECT_EQ(shown(text), "");
    EXPECT_EQ(m_config->GetSignalName(0, nullptr), E_POINTER);
    EXPECT_EQ(m_config->GetNumberOfSignals(nullptr), E_POINTER);
}

TEST_F(ConfigFile, SaveAsWritesTheHeaderAndOneRecordPerSignal)
{
    // The junk around the record is not kept: the saved file holds the header and the record
    // alone, with no line break after the last one.
    ASSERT_EQ(open(withHeader("junk IO=[VALVE1,DO,\"Valve one\",5] junk\n")), S_OK);
    ASSERT_EQ(m_config->SaveAs(path("written.cfg")), S_OK);
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("written.cfg")),
              "ColorChange Config File\r\nIO=[VALVE1,DO,\"Valve one\",5]");
    // The file is overwritten with other text so that its return proves two things: Save wrote
    // again, and it wrote to the name given to SaveAs, not to the file opened first.
    m_folder.write("written.cfg", "old");
    EXPECT_EQ(m_config->Save(), S_OK);
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("written.cfg")),
              "ColorChange Config File\r\nIO=[VALVE1,DO,\"Valve one\",5]");
}

TEST_F(ConfigFile, NoSignalsWriteNothingAndSaveReportsIt)
{
    // The old content shows at the end that SaveAs without signals does not even empty an existing
    // file.
    m_folder.write("kept.cfg", "old bytes");
    EXPECT_EQ(m_config->SaveAs(path("kept.cfg")), S_FALSE);
    EXPECT_EQ(m_config->Save(), S_FALSE);
    ASSERT_EQ(open(withHeader("IO=[A]")), S_OK);
    EXPECT_EQ(m_config->New(), S_OK);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(m_config->SaveAs(path("kept.cfg")), S_FALSE);
    EXPECT_EQ(m_config->Save(), S_FALSE);
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("kept.cfg")), "old bytes");
    // A save would have completed the record to IO=[A,DO,"A",0]. The short form still being there
    // shows that Save after New left the opened file alone.
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("in.cfg")), withHeader("IO=[A]"));
}

TEST_F(ConfigFile, ASaveThatCannotWriteKeepsTheName)
{
    ASSERT_EQ(open(withHeader("IO=[A]")), S_OK);
    // The folder does not exist, so writing fails with an error code, and the error description
    // must name the path.
    EXPECT_TRUE(FAILED(m_config->SaveAs(path("no/such/folder/x.cfg"))));
    EXPECT_NE(com::ErrorObject::takenDescription().toUtf8().find("no/such/folder"), std::string::npos);
    // Save still goes to in.cfg, the name from before the failed SaveAs. The record, now filled
    // with its defaults, proves that it was written.
    EXPECT_EQ(m_config->Save(), S_OK);
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("in.cfg")), withHeader("IO=[A,DO,\"A\",0]"));
}

TEST_F(ConfigFile, LargeAndHostileFilesAreRead)
{
    std::string many;
    for (int index = 0; index < 10000; ++index)
        many += "IO=[S" + std::to_string(index) + ",DO,\"s\",1]\r\n";
    EXPECT_EQ(open(withHeader(many)), S_OK);
    EXPECT_EQ(names().size(), 10000u);
    BSTR list;
    // The 10000 signals share group 1, so S0 is locked by the other 9999. They come in file order,
    // S1 first and S9999 last, with 9998 separators between them.
    ASSERT_EQ(m_config->GetInterlockListFor(BSTR(u"S0"), &list), S_OK);
    const std::string others = shown(list);
    EXPECT_EQ(others.substr(0, 6), "S1|S2|");
    EXPECT_EQ(others.substr(others.size() - 6), "|S9999");
    EXPECT_EQ(std::count(others.begin(), others.end(), '|'), 9998);

    // A long line without a record is skipped, and a name of 100000 characters is read in full:
    // the limit of 16 belongs to the dialog for new signals, not to the file.
    const std::string longName(100000, 'N');
    EXPECT_EQ(open(withHeader(std::string(100000, 'x') + "\nIO=[" + longName + "]")), S_OK);
    EXPECT_EQ(names(), std::vector<std::string>{longName});
}

// Registers this server's library alone in a temporary registry, so creating the line store fails.
// The object must still come into being: its file members answer S_FALSE and the signal list,
// which does not need the line store, is simply empty.
TEST(ConfigWithoutEditor, TheMissingLineStoreIsShownOnceAndFileMembersDoNothing)
{
    testing_support::TemporaryRegistryStore store;
    registerLibrary("libTorvoColorChangeConfig.so");
    platform::ScriptedPromptService prompts;
    // The answer has to be queued before the object is created, because the message box appears
    // during creation.
    prompts.answerMessageBox(IDOK);
    const com::ComPtr<IColorChangeConfig> config = ConfigFixture::newConfig();
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, torvocolorchangeconfig::CColorChangeConfig::notInstalledText);
    EXPECT_EQ(prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(prompts.prompts()[0].icon, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(config->New(), S_FALSE);
    EXPECT_EQ(config->Open(BSTR(u"/tmp/x.cfg")), S_FALSE);
    EXPECT_EQ(config->SaveAs(BSTR(u"/tmp/x.cfg")), S_FALSE);
    // Starts at -1 so that the 0 below must have been written by the call.
    int count = -1;
    EXPECT_EQ(config->GetNumberOfSignals(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(prompts.faults().empty());
}

TEST_F(ConfigFile, TheServerIsRegisteredUnderBothProgIdsWithItsDispatchNames)
{
    // The first name is the program id with its version, the second the class id as text; both
    // must lead to an object with this interface.
    for (const char16_t* name :
         {u"TorvoColorChangeConfig.ColorChangeConfig.1", u"{798F14DB-BB93-11D4-8D8C-000629A9D78C}"}) {
        com::ComPtr<IColorChangeConfig> config;
        EXPECT_EQ(com::InstanceCreation::create(name, config), S_OK);
    }
    // Clients may bind by number, so the ids are compared with fixed values and not with the
    // constants of the interface header. The lower-case name shows that the lookup ignores case.
    const std::pair<const char16_t*, DISPID> cases[] = {
        {u"Open", 2}, {u"getinterlocklistfor", 10}, {u"GetSignalAlias", 9}};
    for (const auto& [name, expected] : cases) {
        // GetIDsOfNames takes an array of non-const string pointers, hence the cast.
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID found = 0;
        EXPECT_EQ(m_config->GetIDsOfNames(IID_NULL, names, 1, 0, &found), S_OK);
        EXPECT_EQ(found, expected);
    }
}

} // namespace colorchangeconfigtest
