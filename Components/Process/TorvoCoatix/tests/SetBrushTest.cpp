/*
 * Tests the SetBrush instruction by parsing lines, calling its setters and comparing the line it
 * writes. The setBrush helper supplies a parsed instruction, while the setter test starts from an
 * empty one. As option values can outlive their place in the line, that test checks the getter and
 * the written text separately.
 */
#include "Components/Process/TorvoCoatix/tests/CoatixServer.h"

#include "Shared/Testing/TestItems.h"

namespace torvocoatixtest {

namespace {

using namespace TORVOLOMARLib;
using TORVOCOATIXLib::ISetBrush;

class SetBrush : public CoatixServer {
protected:
    com::ComPtr<ISetBrush> setBrush(const std::string& line)
    {
        int result = -1;
        const auto item = parsedLine("TorvoCoatix.SetBrush", line, result);
        EXPECT_EQ(result, parseOk) << line;
        com::ComPtr<ISetBrush> instruction;
        if (item)
            item->QueryInterface(com::interfaceId<ISetBrush>(), instruction.putVoid());
        return instruction;
    }
};

struct SetBrushRoundTrip {
    const char* line;
    const char* written;
};

TEST_F(SetBrush, LinesAreWrittenBackInTheirCanonicalForm)
{
    // Option names are matched regardless of case and written in a fixed order, whatever order
    // they came in. Hexadecimal 0x10 becomes 16, the unknown \Other is dropped, and of two \X
    // options the last one wins.
    const SetBrushRoundTrip cases[] = {
        {"SetBrush 5;", "    SetBrush 5;"},
        {"SetBrush 5\\x:=100;", "    SetBrush 5\\X:=100;"},
        {"SetBrush 3\\App:=2\\X:=1250.5;", "    SetBrush 3\\X:=1250.5\\App:=2;"},
        {"SetBrush 0x10\\CNV:=2\\Z:=-3\\Y:=1E+09\\Other:=7;", "    SetBrush 16\\Y:=1E+09\\Z:=-3\\CNV:=2;"},
        {"SetBrush 5\\X:=1\\X:=2;", "    SetBrush 5\\X:=2;"},
    };
    for (const SetBrushRoundTrip& c : cases) {
        const auto instruction = setBrush(c.line);
        ASSERT_TRUE(instruction) << c.line;
        EXPECT_EQ(writtenLine(instruction.get()), c.written) << c.line;
    }
}

TEST_F(SetBrush, LinesThatCannotBeReadLeaveTheInstructionAsItWas)
{
    // An unknown option is tolerated, but a known one without a proper value spoils the line.
    // 4294967297 is 2^32 + 1 and would pass as 1 if it were cut to 32 bits.
    const char* rejected[] = {
        "SetBrush 5\\X;",       "SetBrush nBrush;",     "SetBrush 5,6;",           "SetBrush;",
        "SetBrush 99999999999;", "SetBrush 5\\App:=4294967297;", "SetBrush 5\\X:=1x;", "SetBrush 5abc;",
        "SetBrush 5\\X:=\"1;",
    };
    for (const char* line : rejected) {
        const auto instruction = setBrush("SetBrush 1\\Y:=2;");
        ASSERT_TRUE(instruction);
        int result = -1;
        EXPECT_EQ(instruction->Parse(torvolomartest::bstr(line), &result), S_OK) << line;
        EXPECT_EQ(result, parseNotOk) << line;
        EXPECT_EQ(writtenLine(instruction.get()), "    SetBrush 1\\Y:=2;") << line;
    }
}

TEST_F(SetBrush, SettersWriteTheirOptionsAndDeletingKeepsTheValue)
{
    const auto instruction = create<ISetBrush>("TorvoCoatix.SetBrush");
    ASSERT_TRUE(instruction);
    // Without a parent each setter answers E_PENDING but still stores its value, as the line below
    // shows.
    EXPECT_EQ(instruction->put_Brush(3), E_PENDING);
    EXPECT_EQ(instruction->put_X(1250.5), E_PENDING);
    EXPECT_EQ(instruction->put_App(2), E_PENDING);
    EXPECT_EQ(writtenLine(instruction.get()), "    SetBrush 3\\X:=1250.5\\App:=2;");

    const auto parent = torvolomartest::RecordingParent::create();
    instruction->put_Parent(parent.get());
    EXPECT_EQ(instruction->put_App(4), S_OK);
    EXPECT_EQ(instruction->DeleteApp(), S_OK);
    // One report comes from put_App and one from DeleteApp.
    EXPECT_EQ(parent->reports().size(), 2u);
    SHORT app = 0;
    instruction->get_App(&app);
    // Deleting takes the option out of the line but leaves its last value readable.
    EXPECT_EQ(app, 4);
    EXPECT_EQ(writtenLine(instruction.get()), "    SetBrush 3\\X:=1250.5;");
    instruction->put_Parent(nullptr);
}

} // namespace

} // namespace torvocoatixtest
