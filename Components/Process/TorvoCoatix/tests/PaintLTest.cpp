/*
 * Tests how a PaintL instruction is read from a line of program text, changed through its
 * interface and written back. The paintL helper parses a line and hands out the IPaintL interface;
 * the tests then call it and compare writtenLine, which shows the whole state of the instruction
 * as text. Refused input must leave that text unchanged. Where reports to a parent matter, a
 * RecordingParent is attached first and detached at the end.
 */
#include "Components/Process/TorvoCoatix/tests/CoatixServer.h"

#include "Shared/Testing/TestItems.h"

namespace torvocoatixtest {

namespace {

using namespace TORVOLOMARLib;
using TORVOCOATIXLib::IEventData;
using TORVOCOATIXLib::IPaintL;

class PaintL : public CoatixServer {
protected:
    // Returns an empty pointer when the object does not offer IPaintL, so callers assert on it
    // before use. The check inside is an EXPECT because ASSERT macros need a function that returns
    // void.
    com::ComPtr<IPaintL> paintL(const std::string& line)
    {
        int result = -1;
        const auto item = parsedLine("TorvoCoatix.PaintL", line, result);
        EXPECT_EQ(result, parseOk) << line;
        com::ComPtr<IPaintL> instruction;
        if (item)
            item->QueryInterface(com::interfaceId<IPaintL>(), instruction.putVoid());
        return instruction;
    }
};

struct PaintLRoundTrip {
    const char* line;
    const char* written;
};

TEST_F(PaintL, LinesAreWrittenBackInTheirCanonicalForm)
{
    // The written form has four leading spaces, whatever the input had. \T without a value becomes
    // \T:=1, events are sorted by number, and 9E9 becomes 9E+09. Event names are case-sensitive
    // and end at E10, so \e1 and \E11 are dropped without making the line unreadable.
    const PaintLRoundTrip cases[] = {
        {"PaintL p10,v500\\T:=2\\E1:=[0,150,3],z10,tool0\\WObj:=wobj0;",
         "    PaintL p10,v500\\T:=2\\E1:=[0,150,3],z10,tool0\\WObj:=wobj0;"},
        {"PaintL p10,v500,z10,tool0;", "    PaintL p10,v500,z10,tool0;"},
        {"  PaintL p10,v500\\T,z10,tool0;", "    PaintL p10,v500\\T:=1,z10,tool0;"},
        {"PaintL p10,v500\\E3:=ev3\\E1:=ev1,z10,tool0;", "    PaintL p10,v500\\E1:=ev1\\E3:=ev3,z10,tool0;"},
        {"PaintL p10,v500\\e1:=ev1\\E11:=ev1,z10,tool0;", "    PaintL p10,v500,z10,tool0;"},
        {"PaintL [[500,0,800],[0,0,1,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],v500,z10,tool0;",
         "    PaintL [[500,0,800],[0,0,1,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v500,z10,tool0;"},
    };
    for (const PaintLRoundTrip& c : cases) {
        const auto instruction = paintL(c.line);
        ASSERT_TRUE(instruction) << c.line;
        EXPECT_EQ(writtenLine(instruction.get()), c.written) << c.line;
    }
}

TEST_F(PaintL, LinesThatCannotBeReadLeaveTheInstructionAsItWas)
{
    // In order: blanks after the commas, one argument too few, one too many, a value that is no
    // number, a bracket and a quote left open, and an empty line.
    const char* rejected[] = {
        "PaintL p10, v500, z10, tool0;",
        "PaintL p10,v500,z10;",
        "PaintL p10,v500,z10,tool0,extra;",
        "PaintL p10,v500\\T:=abc,z10,tool0;",
        "PaintL p10,v500\\E1:=[0,150,3,z10,tool0;",
        "PaintL \"p10,v500,z10,tool0;",
        "",
    };
    for (const char* line : rejected) {
        // A new instruction for each line keeps one refused text from influencing the next check.
        const auto instruction = paintL("PaintL p1,v100,z1,tool1;");
        ASSERT_TRUE(instruction);
        int result = -1;
        // Parse answers S_OK even for an unreadable line; the refusal shows in result alone.
        EXPECT_EQ(instruction->Parse(torvolomartest::bstr(line), &result), S_OK) << line;
        EXPECT_EQ(result, parseNotOk) << line;
        EXPECT_EQ(writtenLine(instruction.get()), "    PaintL p1,v100,z1,tool1;") << line;
    }
}

TEST_F(PaintL, WithoutTheModelsDataClassesTheNamesStay)
{
    // With the server at serverPath unregistered, the line must still parse and its argument names
    // must come back as plain text.
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", torvolomartest::serverPath}), 0);
    const auto instruction = paintL("PaintL p10,v500,z10,tool0;");
    ASSERT_TRUE(instruction);
    EXPECT_EQ(writtenLine(instruction.get()), "    PaintL p10,v500,z10,tool0;");
}

TEST_F(PaintL, ALiteralEventBelongsToTheInstructionAndIsReadThroughEvent)
{
    const auto instruction = paintL("PaintL p10,v500\\E2:=[2,150.5,4],z10,tool0;");
    ASSERT_TRUE(instruction);
    com::ComPtr<IEventData> event;
    ASSERT_EQ(instruction->Event(2, event.put()), S_OK);
    ASSERT_TRUE(event);
    double position = 0;
    event->get_event_pos(&position);
    EXPECT_EQ(position, 150.5);
    com::ComPtr<IItem> parent;
    event->get_Parent(parent.put());
    com::ComPtr<IItem> self;
    // instruction is an IPaintL pointer, so it is queried for IItem first; that way two pointers
    // of the same interface are compared.
    instruction->QueryInterface(IID_IItem, self.putVoid());
    EXPECT_EQ(parent.get(), self.get());

    com::ComPtr<IEventData> none;
    // Places run from 1 to 10. A free place such as 5 gives S_OK and no object, while 0 and 11 lie
    // outside and give DISP_E_BADINDEX.
    EXPECT_EQ(instruction->Event(5, none.put()), S_OK);
    EXPECT_FALSE(none);
    EXPECT_EQ(instruction->Event(0, none.put()), DISP_E_BADINDEX);
    EXPECT_EQ(instruction->Event(11, none.put()), DISP_E_BADINDEX);
}

TEST_F(PaintL, AddEventTakesTheFirstFreePlaceAndReportsToTheParent)
{
    const auto instruction = paintL("PaintL p10,v500\\E1:=ev1\\E3:=ev3,z10,tool0;");
    ASSERT_TRUE(instruction);
    instruction->put_Line(7);
    const auto parent = torvolomartest::RecordingParent::create();
    instruction->put_Parent(parent.get());
    int number = -1;
    ASSERT_EQ(instruction->AddEvent(&number), S_OK);
    EXPECT_EQ(number, 2);
    ASSERT_EQ(parent->reports().size(), 1u);
    EXPECT_EQ(parent->reports()[0].second, 7);
    EXPECT_EQ(writtenLine(instruction.get()), "    PaintL p10,v500\\E1:=ev1\\E2:=[0,0,0]\\E3:=ev3,z10,tool0;");

    // Three places are in use, so seven more calls fill 4 to 10. The call after that still answers
    // S_OK and signals the lack of room with number 0.
    for (int i = 0; i < 7; ++i)
        instruction->AddEvent(&number);
    EXPECT_EQ(number, 10);
    ASSERT_EQ(instruction->AddEvent(&number), S_OK);
    EXPECT_EQ(number, 0);
    // parent is declared after instruction and therefore destroyed first, so the link is cut while
    // both exist.
    instruction->put_Parent(nullptr);
}

TEST_F(PaintL, TIsStoredAlsoWithoutParentButReportedOnlyWithOne)
{
    const auto instruction = paintL("PaintL p10,v500,z10,tool0;");
    ASSERT_TRUE(instruction);
    // E_PENDING tells that there was no parent to report to; the value is stored all the same, as
    // the written line shows.
    EXPECT_EQ(instruction->put_T(2.5), E_PENDING);
    EXPECT_EQ(writtenLine(instruction.get()), "    PaintL p10,v500\\T:=2.5,z10,tool0;");
}

TEST_F(PaintL, APutOfTheWrongDataTypeChangesNothing)
{
    const auto instruction = paintL("PaintL p10,v500,z10,tool0;");
    ASSERT_TRUE(instruction);
    const auto tool = create<IToolData>("TorvoLomar.ToolData");
    ASSERT_TRUE(tool);
    // The cast gets a ToolData object past the compiler, so the refusal has to come from a check
    // at run time. S_FALSE is a success code, so a caller testing with FAILED would not notice it.
    EXPECT_EQ(instruction->put_Speed(reinterpret_cast<ISpeedData*>(tool.get())), S_FALSE);
    EXPECT_EQ(writtenLine(instruction.get()), "    PaintL p10,v500,z10,tool0;");
}

} // namespace

} // namespace torvocoatixtest
