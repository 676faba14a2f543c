#include "Shared/Testing/RegisteredServer.h"

#include "Platform/Ui/ScriptedPromptService.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

using MendedFaults = RegisteredServer;

// A script that sets a flag to True puts VARIANT_TRUE (-1): it is written as set, and read back as put.
TEST_F(MendedFaults, AFlagPutAsVariantTrueIsWrittenAsSet)
{
    com::ComPtr<IZoneData> zoneData = create<IZoneData>("TorvoLomar.ZoneData");
    ASSERT_EQ(zoneData->put_finep(VARIANT_TRUE), S_OK);
    VARIANT_BOOL finep = 0;
    ASSERT_EQ(zoneData->get_finep(&finep), S_OK);
    EXPECT_EQ(finep, VARIANT_TRUE);
    EXPECT_EQ(valueOf(zoneData.get()), "[TRUE,80,120,120,12,120,12]");

    com::ComPtr<IToolData> toolData = create<IToolData>("TorvoLomar.ToolData");
    ASSERT_EQ(toolData->put_robhold(VARIANT_TRUE), S_OK);
    EXPECT_EQ(valueOf(toolData.get()).rfind("[TRUE,", 0), 0u);

    com::ComPtr<IWObjData> wobjData = create<IWObjData>("TorvoLomar.WObjData");
    ASSERT_EQ(wobjData->put_robhold(VARIANT_TRUE), S_OK);
    ASSERT_EQ(wobjData->put_ufprog(VARIANT_TRUE), S_OK);
    EXPECT_EQ(valueOf(wobjData.get()).rfind("[TRUE,TRUE,", 0), 0u);
    ASSERT_EQ(wobjData->put_ufprog(VARIANT_FALSE), S_OK);
    EXPECT_EQ(valueOf(wobjData.get()).rfind("[TRUE,FALSE,", 0), 0u);
}

TEST_F(MendedFaults, AFlagReadFromTextIsStoredAsOne)
{
    com::ComPtr<IData> data = parsed("TorvoLomar.ZoneData", "[TRUE,0,0,0,0,0,0]");
    com::ComPtr<IZoneData> zoneData;
    ASSERT_EQ(data.queryInterface(zoneData), S_OK);
    VARIANT_BOOL finep = 0;
    ASSERT_EQ(zoneData->get_finep(&finep), S_OK);
    EXPECT_EQ(finep, 1);
}

TEST_F(MendedFaults, TheShortestRobTargetIsRead)
{
    com::ComPtr<IData> data = parsed("TorvoLomar.RobTarget", "[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]");
    EXPECT_EQ(valueOf(data.get()), "[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]");
}

TEST_F(MendedFaults, AQuotedUnitNameKeepsItsBlank)
{
    com::ComPtr<IData> data = parsed(
        "TorvoLomar.WObjData", "  PERS wobjdata wobj_cnv:=[ FALSE, TRUE, \"CNV 1\", [[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];");
    com::ComPtr<IWObjData> wobjData;
    ASSERT_EQ(data.queryInterface(wobjData), S_OK);
    BSTR ufmec;
    ASSERT_EQ(wobjData->get_ufmec(&ufmec), S_OK);
    EXPECT_EQ(utf8(ufmec), "\"CNV 1\"");
    EXPECT_EQ(lineOf(data.get()),
              "  PERS wobjdata wobj_cnv:=[FALSE,TRUE,\"CNV 1\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];");
}

// A program made where its editor is not registered says so. A prompt service that fails while it says it is a
// fault to see, not a sign that nobody can be asked: the message is not sent to the error stream instead.
TEST_F(MendedFaults, AMessageBoxThatFailsIsNotTakenForAMissingPromptService)
{
    platform::ScriptedPromptService prompts;
    void* program = nullptr;
    EXPECT_THROW(createObject("TorvoLomar.Program", com::interfaceId<IProgram>(), &program),
                 platform::UnexpectedPrompt);
    EXPECT_EQ(program, nullptr);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, "TorvoEditor.dll or one of it's components not installed properly!");
}

} // namespace

} // namespace torvolomartest
