/*
 * Checks how TorvoLomar data objects read value texts such as "[1,2,3]" and write them back,
 * working through their COM interfaces. Objects are created by ProgID; text goes in through
 * ParseValues, Parse or put_Value and comes back through valueOf. Two answers are kept apart: the
 * HRESULT tells whether the call could be carried out, the parse result whether the text was
 * accepted, so a rejected text can still come with S_OK. Further tests pin down starting values, a
 * missing component and null out pointers.
 */
#include "Shared/Testing/RegisteredServer.h"

#include "Platform/Com/RegistryText.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

// One row of the table below. The result is the value ParseValues leaves in its out parameter; the
// HRESULT has no field because every row must give S_OK.
struct InlineValue {
    const char* label;
    std::string progId;
    std::string text;
    int result;
    // What Value gives afterwards (for a rejected text: what the fields were left holding).
    std::string written;
};

// Each row meets a fresh object, so the zeros in a rejected row are starting values that were
// never overwritten. Partial reads show up the same way: "[1,2,3,4]" for a pos leaves 1 and 2 in
// place and the third field at 0. The two confdata rows differ by one character: "[10,,1,0]"
// stores its 10 before failing, while the shorter "[1,,1,0]" fails without storing its 1.
const InlineValue inlineValues[] = {
    {"pos", "TorvoLomar.Pos", "[1,2,3]", parseOk, "[1,2,3]"},
    {"blanks before numbers", "TorvoLomar.Pos", "[ 1, 2, 3 ]", parseOk, "[1,2,3]"},
    {"pos of six characters", "TorvoLomar.Pos", "[1,2]", parseNotOk, "[0,0,0]"},
    {"pos without its end", "TorvoLomar.Pos", "[1,2,3", parseNotOk, "[0,0,0]"},
    {"four numbers for a pos: X and Y are read", "TorvoLomar.Pos", "[1,2,3,4]", parseNotOk, "[1,2,0]"},
    {"empty component leaves 0", "TorvoLomar.Pos", "[5,,3.0]", parseNotOk, "[5,0,0]"},
    {"confdata stops at an empty component", "TorvoLomar.ConfData", "[10,,1,0]", parseNotOk, "[10,0,0,0]"},
    {"confdata of eight characters", "TorvoLomar.ConfData", "[1,,1,0]", parseNotOk, "[0,0,0,0]"},
    {"shortest robjoint", "TorvoLomar.RobJoint", "[0,0,0,0,0,0]", parseOk, "[0,0,0,0,0,0]"},
    {"extjoint of five", "TorvoLomar.ExtJoint", "[0,0,0,0,0]", parseNotOk, "[0,0,0,0,0,0]"},
    {"robtarget of 44", "TorvoLomar.RobTarget", "[[10,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", parseOk,
     "[[10,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"},
    {"pose whose trans is rejected does not read rot", "TorvoLomar.Pose", "[[1,2],[1,0,0,0]]", parseNotOk,
     "[[0,0,0],[0,0,0,0]]"},
    {"loaddata with a blank before its mass", "TorvoLomar.LoadData", "[ 5,[0,0,0],[1,0,0,0],0,0,0]", parseOk,
     "[5,[0,0,0],[1,0,0,0],0,0,0]"},
    {"inline speeddata keeps blanks before numbers", "TorvoLomar.SpeedData", "[1000, 500, 5000, 1000]", parseOk,
     "[1000,500,5000,1000]"},
    {"inline speeddata with a blank after its end", "TorvoLomar.SpeedData", "[1000,500,5000,1000] ", parseNotOk,
     "[0,0,0,0]"},
    {"empty speeddata", "TorvoLomar.SpeedData", "", parseNotOk, "[0,0,0,0]"},
    {"inline tooldata keeps its blanks and fails at them", "TorvoLomar.ToolData",
     "[TRUE, [[0,0,0],[1,0,0,0]],[1,[0,0,0],[1,0,0,0],0,0,0]]", parseNotOk,
     "[TRUE,[[0,0,0],[0,0,0,0]],[0,[0,0,0],[0,0,0,0],0,0,0]]"},
    {"wobjdata with a quote at one end of its unit name", "TorvoLomar.WObjData",
     "[FALSE,TRUE,\"ROB1,[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]]", parseNotOk,
     "[FALSE,TRUE,,[[0,0,0],[0,0,0,0]],[[0,0,0],[0,0,0,0]]]"},
    {"zonedata", "TorvoLomar.ZoneData", "[TRUE,0,0,0,0,0,0]", parseOk, "[TRUE,0,0,0,0,0,0]"},
    {"zonedata of fourteen characters", "TorvoLomar.ZoneData", "[TRUE,0,0,0,0]", parseNotOk,
     "[FALSE,80,120,120,12,120,12]"},
};

using ValueText = RegisteredServer;

TEST_F(ValueText, InlineValuesAreReadAndWritten)
{
    // An ASSERT that fails leaves the whole test, so the rows after it do not run; a failed EXPECT
    // lets the loop go on.
    for (const InlineValue& value : inlineValues) {
        SCOPED_TRACE(value.label);
        // Created inside the loop on purpose: an object shared between rows would carry fields
        // from one text into the next and break the expected zeros.
        com::ComPtr<IData> data = create<IData>(value.progId);
        ASSERT_TRUE(data);
        int result = -1;
        ASSERT_EQ(data->ParseValues(bstr(value.text), &result), S_OK);
        EXPECT_EQ(result, value.result);
        // Compared for rejected texts too, which is what fixes how far the reader got before it
        // gave up.
        EXPECT_EQ(valueOf(data.get()), value.written);
    }
}

// The rejected rows in inlineValues rely on these starting values; a changed default, such as the
// 80 in zonedata, has to be changed in both places.
TEST_F(ValueText, NewObjectsStartFromZeroAndZoneDataFromItsDefaults)
{
    const std::pair<std::string, std::string> fresh[] = {
        {"TorvoLomar.Pos", "[0,0,0]"},
        {"TorvoLomar.Orient", "[0,0,0,0]"},
        {"TorvoLomar.ConfData", "[0,0,0,0]"},
        {"TorvoLomar.LoadData", "[0,[0,0,0],[0,0,0,0],0,0,0]"},
        {"TorvoLomar.ToolData", "[FALSE,[[0,0,0],[0,0,0,0]],[0,[0,0,0],[0,0,0,0],0,0,0]]"},
        {"TorvoLomar.WObjData", "[FALSE,FALSE,,[[0,0,0],[0,0,0,0]],[[0,0,0],[0,0,0,0]]]"},
        {"TorvoLomar.SpeedData", "[0,0,0,0]"},
        {"TorvoLomar.ZoneData", "[FALSE,80,120,120,12,120,12]"},
    };
    for (const auto& [progId, written] : fresh) {
        com::ComPtr<IData> data = create<IData>(progId);
        ASSERT_TRUE(data);
        EXPECT_EQ(valueOf(data.get()), written) << progId;
    }
}

// The HRESULT of put_Value does not show a rejection, so a caller has to read the value back to
// learn whether the text was taken.
TEST_F(ValueText, ValuePutAnswersSOkAlsoForARejectedText)
{
    com::ComPtr<IData> data = create<IData>("TorvoLomar.Pos");
    EXPECT_EQ(data->put_Value(bstr("[4,5,6]")), S_OK);
    EXPECT_EQ(valueOf(data.get()), "[4,5,6]");
    // The object holds 4, 5 and 6 by now rather than zeros, so fields left alone can be told from
    // fields reset to 0.
    EXPECT_EQ(data->put_Value(bstr("nonsense")), S_OK);
    EXPECT_EQ(valueOf(data.get()), "[4,5,6]");
}

// How the object was first filled decides how it treats blanks later. In inlineValues a speeddata
// with a blank after its closing bracket is rejected; here, after a declaration has been read, a
// text with blanks at both ends and before a number is accepted.
TEST_F(ValueText, ASpeedDataReadFromADeclarationStripsTheValuesPutLater)
{
    com::ComPtr<IData> data = parsed("TorvoLomar.SpeedData", "VAR speeddata v:=[1,2,3,4];");
    EXPECT_EQ(data->put_Value(bstr(" [1000, 500,5000,1000] ")), S_OK);
    EXPECT_EQ(valueOf(data.get()), "[1000,500,5000,1000]");
}

// The unit name stands third, between the two flags and the frames, and the object adds no quotes
// of its own when writing it.
TEST_F(ValueText, AUnitNamePutWithoutQuotesIsWrittenAsPut)
{
    com::ComPtr<IWObjData> wobjData = create<IWObjData>("TorvoLomar.WObjData");
    ASSERT_EQ(wobjData->put_ufmec(bstr("CNV1")), S_OK);
    EXPECT_EQ(valueOf(wobjData.get()), "[FALSE,FALSE,CNV1,[[0,0,0],[0,0,0,0]],[[0,0,0],[0,0,0,0]]]");
}

TEST_F(ValueText, ACompositeWhoseComponentCouldNotBeCreatedAnswersEPending)
{
    // Removing the ProgID before the robtarget is created means its pos component cannot be found
    // by name, while the other component classes stay registered.
    ASSERT_EQ(com::RegistryText::deleteTree(HKEY_CLASSES_ROOT, u"TorvoLomar.Pos"), ERROR_SUCCESS);
    com::ComPtr<IRobTarget> robTarget = create<IRobTarget>("TorvoLomar.RobTarget");
    int result = -1;
    EXPECT_EQ(robTarget->ParseValues(bstr("[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"), &result), E_PENDING);
    // The same missing component is reported differently by each entry point: ParseValues fails
    // with E_PENDING, Parse succeeds with parseNotOk, and put_Value below gives S_FALSE, which the
    // SUCCEEDED macro counts as success.
    EXPECT_EQ(robTarget->Parse(bstr("VAR robtarget p:=[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];"), &result), S_OK);
    EXPECT_EQ(result, parseNotOk);
    BSTR text;
    EXPECT_EQ(robTarget->get_Value(&text), E_PENDING);
    EXPECT_EQ(robTarget->GetAsLine(&text), E_PENDING);
    EXPECT_EQ(robTarget->put_Value(bstr("[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]")), S_FALSE);
    com::ComPtr<IPos> trans;
    EXPECT_EQ(robTarget->trans(trans.put()), E_PENDING);
    com::ComPtr<IOrient> rot;
    // The failure stays with the missing component: rot is still handed out although trans is not.
    EXPECT_EQ(robTarget->rot(rot.put()), S_OK);
    EXPECT_TRUE(rot);
}

TEST_F(ValueText, ConfDataRefusesAnEmptyComponentAndKeepsTheRest)
{
    com::ComPtr<IConfData> confData = create<IConfData>("TorvoLomar.ConfData");
    int result = -1;
    // Fills all four fields with non-zero numbers first, so that the second text shows which of
    // them it touches.
    ASSERT_EQ(confData->ParseValues(bstr("[1,2,3,4]"), &result), S_OK);
    ASSERT_EQ(confData->ParseValues(bstr("[10,,1,0]"), &result), S_OK);
    EXPECT_EQ(result, parseNotOk);
    // The 10 replaces the 1, then the empty second element stops the reader, so 2, 3 and 4 remain
    // from the first text. On a fresh object the same text gives "[10,0,0,0]".
    EXPECT_EQ(valueOf(confData.get()), "[10,2,3,4]");
}

TEST_F(ValueText, MembersWithANullOutPointerAnswerEPointer)
{
    com::ComPtr<IRobTarget> robTarget = create<IRobTarget>("TorvoLomar.RobTarget");
    com::ComPtr<IToolData> toolData = create<IToolData>("TorvoLomar.ToolData");
    EXPECT_EQ(robTarget->Parse(bstr("VAR robtarget p;"), nullptr), E_POINTER);
    EXPECT_EQ(robTarget->ParseValues(bstr("[]"), nullptr), E_POINTER);
    EXPECT_EQ(robTarget->get_Value(nullptr), E_POINTER);
    EXPECT_EQ(robTarget->GetAsLine(nullptr), E_POINTER);
    EXPECT_EQ(robTarget->get_Name(nullptr), E_POINTER);
    EXPECT_EQ(toolData->tframe(nullptr), E_POINTER);
    // The robtarget's component accessors hand out nothing for a null out pointer and succeed.
    EXPECT_EQ(robTarget->trans(nullptr), S_OK);
    com::ComPtr<IItem> none;
    EXPECT_EQ(robTarget->GetItem(bstr("x"), 0, bstr(""), nullptr, none.put()), S_OK);
    EXPECT_FALSE(none);
    com::ComPtr<IJointTarget> jointTarget = create<IJointTarget>("TorvoLomar.JointTarget");
    // A jointtarget answers E_NOTIMPL where the robtarget above answers S_OK with no item, so
    // callers cannot treat the two alike.
    EXPECT_EQ(jointTarget->GetItem(bstr("x"), 0, bstr(""), nullptr, none.put()), E_NOTIMPL);
}

} // namespace

} // namespace torvolomartest
