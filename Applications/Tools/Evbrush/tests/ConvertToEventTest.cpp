// Convert to Event: SetBrush instructions with an X, Y or Z position become events of the next PaintL of their
// routine; the rest stays, and the file is saved in place.

#include "Applications/Tools/Evbrush/tests/EvbrushFixture.h"

namespace evbrushtest {

namespace {

class ConvertToEvent : public EvbrushFixture {};

TEST_F(ConvertToEvent, GivesTheFileTheLinesExpected)
{
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        // Axes X, Y, Z; two SetBrush before one PaintL numbered nearest first; a PaintC or MoveL in between and
        // an event already there do not stop it; \App:=1 is the default applicator.
        {"setbrush_before_paintl.prg", "setbrush_before_paintl.events.prg"},
        // First in its routine, \CNV, \App:=2, no position, a PaintL with ten events, after the last PaintL.
        {"setbrush_that_stays.prg", "setbrush_that_stays.prg"},
    };
    for (const Case& c : cases) {
        const auto file = copyOfData(c.file);
        type(file);
        ASSERT_TRUE(click("ConvertToEvent")) << c.file;
        EXPECT_EQ(linesOf(file), linesOf(evbrushData / c.expected)) << c.file;
        EXPECT_EQ(boxes().back(), converted + ":Evbrush") << c.file;
    }
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(ConvertToEvent, AfterwardsOnlyWhatIsLeftIsOffered)
{
    const auto file = copyOfData("setbrush_not_first.prg");
    type(file);
    ASSERT_TRUE(click("ConvertToEvent"));
    EXPECT_FALSE(isEnabled("ConvertToEvent"));
    EXPECT_TRUE(isEnabled("ConvertToSetBrush"));
    EXPECT_EQ(lineOf(file, 3), "    PaintL p10,v500\\E1:=[0,10,2],z10,tool0;");
}

} // namespace

} // namespace evbrushtest
