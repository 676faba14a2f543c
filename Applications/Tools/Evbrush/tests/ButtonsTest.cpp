// Which conversions the dialog offers for a file: Convert to SetBrush for a PaintL with an event, Convert to
// Event for a SetBrush that is not the first instruction of its routine.

#include "Applications/Tools/Evbrush/tests/EvbrushFixture.h"

#include <cstdlib>

namespace evbrushtest {

namespace {

class Buttons : public EvbrushFixture {};

TEST_F(Buttons, BeforeAFileIsNamedBothAreDisabled)
{
    EXPECT_FALSE(isEnabled("ConvertToEvent"));
    EXPECT_FALSE(isEnabled("ConvertToSetBrush"));
    // With EVBRUSH_DIALOG_PNG set to a path, the test also saves a picture of the dialog in its
    // untouched state.
    if (const char* picture = std::getenv("EVBRUSH_DIALOG_PNG"))
        m_dialog.grab().save(picture);
}

TEST_F(Buttons, FollowWhatTheNamedFileHolds)
{
    struct Case {
        const char* file;
        bool toSetBrush;
        bool toEvent;
    };
    // The two buttons are judged independently: events_and_setbrush.prg enables both,
    // setbrush_first_only.prg neither.
    const Case cases[] = {
        {"paintl_event_10_only.prg", true, false},
        {"setbrush_not_first.prg", false, true},
        {"setbrush_first_only.prg", false, false},
        {"events_and_setbrush.prg", true, true},
        {"not_a_program.txt", false, false},
    };
    for (const Case& c : cases) {
        type(copyOfData(c.file));
        EXPECT_EQ(isEnabled("ConvertToSetBrush"), c.toSetBrush) << c.file;
        EXPECT_EQ(isEnabled("ConvertToEvent"), c.toEvent) << c.file;
    }
    type(m_folder.file("missing.prg"));
    EXPECT_FALSE(isEnabled("ConvertToSetBrush"));
    EXPECT_FALSE(isEnabled("ConvertToEvent"));
    // Text that is no program and a path without a file disable the buttons silently; typing alone
    // must not raise a box for them.
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(Buttons, WithoutTheObjectModelEachCheckTellsAndBothStayDisabled)
{
    const auto file = copyOfData("events_and_setbrush.prg");
    // Unregistered before the path is typed, so the checks that typing starts already find no
    // object model.
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", torvolomartest::serverPath}), 0);
    // One answer for each of the two checks, as each shows a box of its own.
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    type(file);
    EXPECT_FALSE(isEnabled("ConvertToSetBrush"));
    EXPECT_FALSE(isEnabled("ConvertToEvent"));
    EXPECT_EQ(boxes(), std::vector<std::string>(2, notInstalled + ":Error"));
    // Stops the test on an empty list, on which front() below would be undefined.
    ASSERT_FALSE(m_prompts.prompts().empty());
    EXPECT_EQ(m_prompts.prompts().front().icon, MB_ICONSTOP);
    EXPECT_TRUE(m_prompts.faults().empty());
}

} // namespace

} // namespace evbrushtest
