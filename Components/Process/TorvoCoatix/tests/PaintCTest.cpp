/*
 * Checks PaintC through its public interface: lines are parsed and written back, malformed ones
 * are refused, and edits of an event reach the instruction's parent. The fixture turns a line into
 * an IPaintC, and the tests compare the text that GetAsLine gives afterwards.
 */
#include "Components/Process/TorvoCoatix/tests/CoatixServer.h"

#include "Shared/Testing/TestItems.h"

namespace torvocoatixtest {

namespace {

using namespace TORVOLOMARLib;
using TORVOCOATIXLib::IEventData;
using TORVOCOATIXLib::IPaintC;

class PaintC : public CoatixServer {
protected:
    com::ComPtr<IPaintC> paintC(const std::string& line)
    {
        int result = -1;
        const auto item = parsedLine("TorvoCoatix.PaintC", line, result);
        EXPECT_EQ(result, parseOk) << line;
        com::ComPtr<IPaintC> instruction;
        // The item is created as an IItem, so the PaintC members have to be asked for; the pointer
        // stays null if that fails, which the tests assert on.
        if (item)
            item->QueryInterface(com::interfaceId<IPaintC>(), instruction.putVoid());
        return instruction;
    }
};

struct RoundTrip {
    const char* line;
    const char* written;
};

TEST_F(PaintC, LinesAreWrittenBackWithTheirEvents)
{
    // Written lines gain four leading spaces, and the bare \T of the last case comes back as
    // \T:=1.
    const RoundTrip cases[] = {
        {"PaintC p10,p20,v500,z10,tool0;", "    PaintC p10,p20,v500,z10,tool0;"},
        {"PaintC p10,p20,v500\\E1:=ev1,z10,tool0;", "    PaintC p10,p20,v500\\E1:=ev1,z10,tool0;"},
        {"PaintC p10,p20,v500\\T\\E2:=[1,20,3],z10,tool0\\WObj:=wobj1;",
         "    PaintC p10,p20,v500\\T:=1\\E2:=[1,20,3],z10,tool0\\WObj:=wobj1;"},
    };
    for (const RoundTrip& c : cases) {
        const auto instruction = paintC(c.line);
        ASSERT_TRUE(instruction) << c.line;
        EXPECT_EQ(writtenLine(instruction.get()), c.written) << c.line;
    }
    // The first line has four positional arguments where PaintC takes five; the second has a blank
    // before p20.
    for (const char* rejected : {"PaintC p20,v500,z10,tool0;", "PaintC p10, p20,v500,z10,tool0;"}) {
        int result = -1;
        parsedLine("TorvoCoatix.PaintC", rejected, result);
        EXPECT_EQ(result, parseNotOk) << rejected;
    }
}

TEST_F(PaintC, AnEmptySpeedWritesNothing)
{
    const auto instruction = paintC("PaintC p10,p20,v500,z10,tool0;");
    ASSERT_TRUE(instruction);
    instruction->Clean();
    // Five empty positional arguments leave just their four separating commas.
    EXPECT_EQ(writtenLine(instruction.get()), "    PaintC ,,,,;");
}

TEST_F(PaintC, AnAddedEventThatIsChangedRewritesTheLine)
{
    const auto instruction = paintC("PaintC p10,p20,v500,z10,tool0;");
    ASSERT_TRUE(instruction);
    instruction->put_Line(9);
    const auto parent = torvolomartest::RecordingParent::create();
    instruction->put_Parent(parent.get());
    int number = -1;
    ASSERT_EQ(instruction->AddEvent(&number), S_OK);
    EXPECT_EQ(number, 1);
    com::ComPtr<IEventData> event;
    ASSERT_EQ(instruction->Event(1, event.put()), S_OK);
    ASSERT_TRUE(event);
    ASSERT_EQ(event->put_event_pos(150), S_OK);
    // One report comes from AddEvent and one from put_event_pos, which shows that the event passes
    // its change on through the instruction. The second carries 9, the line set above.
    ASSERT_EQ(parent->reports().size(), 2u);
    EXPECT_EQ(parent->reports()[1].second, 9);
    EXPECT_EQ(writtenLine(instruction.get()), "    PaintC p10,p20,v500\\E1:=[0,150,0],z10,tool0;");
    // Detached while the parent still exists, because instruction was declared first and is
    // destroyed after it.
    instruction->put_Parent(nullptr);
}

} // namespace

} // namespace torvocoatixtest
