// Convert to SetBrush: every event of every PaintL becomes a SetBrush directly before it, in event-number
// order; events SetBrush cannot carry stay on their PaintL.

#include "Applications/Tools/Evbrush/tests/EvbrushFixture.h"

namespace evbrushtest {

namespace {

class ConvertToSetBrush : public EvbrushFixture {};

// Events 2 and 5 on X and Z; a named event converted from its declaration, which stays; a conveyor event and a
// brush number beyond 16 bits kept on the PaintL; PaintC events untouched; a PaintL that starts its routine.
TEST_F(ConvertToSetBrush, GivesTheFileTheLinesExpected)
{
    const auto file = copyOfData("events_on_paintl.prg");
    type(file);
    ASSERT_TRUE(click("ConvertToSetBrush"));
    EXPECT_EQ(linesOf(file), linesOf(evbrushData / "events_on_paintl.setbrush.prg"));
    EXPECT_EQ(boxes(), std::vector<std::string>{converted + ":Evbrush"});
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(ConvertToSetBrush, AndBackGivesTheSameEventsInReverseOrder)
{
    const auto file = copyOfData("events_on_paintl.prg");
    type(file);
    ASSERT_TRUE(click("ConvertToSetBrush"));
    ASSERT_TRUE(click("ConvertToEvent"));
    EXPECT_EQ(lineOf(file, 4), "    PaintL p10,v500\\E1:=[2,120,4]\\E2:=[0,50,1],z10,tool0;");
    EXPECT_EQ(lineOf(file, 6), "    PaintL p20,v500\\E1:=[1,75,2]\\E3:=[3,400,6],z10,tool0;");
    EXPECT_EQ(lineOf(file, 8), "    PaintL p30,v500\\E1:=[1,5,70000]\\E2:=[1,6,7],z10,tool0;");
    EXPECT_EQ(lineOf(file, 11), "    SetBrush 1\\X:=1;") << "the first instruction of a routine is not converted back";
}

} // namespace

} // namespace evbrushtest
