// Queries and edits of a sequence's timeline: every other change keeps its absolute time.

#include "ControlFixture.h"

#include "Components/Controls/TorvoColorChange/CSequenceTimeline.h"

#include "Platform/Testing/ModalDialogWatch.h"

#include <QComboBox>

#include <algorithm>
#include <limits>

namespace colorchangecontroltest {

namespace {

using torvocolorchange::CSequenceTimeline;
using Ms = CSequenceTimeline::Milliseconds;

// Checks the arithmetic of the timeline, in which a program stores only the delay from one change
// to the next while queries and edits use absolute milliseconds. This helper wraps instruction
// lines in a module with a routine main; the tests open it through the control, edit the timeline
// and compare the routine's lines as text. Each expected text therefore shows two things: where a
// change went, and how the delays around it were recomputed so that other changes stay at their
// times. Lines such as a routine call belong to the change above them.
std::string module(const std::string& body)
{
    return "MODULE T\r\n  PROC main()\r\n" + body + "  ENDPROC\r\nENDMODULE";
}

// A=1 at 1 s, B=1 at 2 s (with a routine call below it), A=0 at 3 s.
const std::string threeChanges = module("    SetTMSignal \"A\",1,1;\r\n"
                                        "    SetTMSignal \"B\",1,1;\r\n"
                                        "    Rinse;\r\n"
                                        "    SetTMSignal \"A\",0,1;\r\n");

class Timeline : public ControlFixture {
protected:
    // Writes the same file name each time, so a test can call it again to begin afresh with
    // another program.
    void openText(const std::string& text)
    {
        m_folder.write("t.prg", text);
        ASSERT_EQ(open("t.prg"), 1);
    }
    CSequenceTimeline& timeline() { return m_control->GetTimeline(); }
    // The routine's lines between its header and its end.
    std::vector<std::string> body() const
    {
        std::vector<std::string> text = lines();
        // Finds main by its exact header and looks for the end only from there on, so the ENDPROC
        // of a routine placed before main is not taken for its end.
        const auto header = std::find(text.begin(), text.end(), "  PROC main()");
        const auto end = std::find(header, text.end(), "  ENDPROC");
        return {header + 1, end};
    }
};

} // namespace

TEST_F(Timeline, QueriesAnswerAtAbsoluteTimes)
{
    openText(threeChanges);
    // A value holds from its change until the next one: A is set at 1000 and reset at 3000, so
    // 2500 gives "1". The instant of a change already has the new value, and before the first
    // change the answer is empty.
    EXPECT_EQ(timeline().GetValueAt(u"A", 2500), u"1");
    EXPECT_EQ(timeline().GetValueAt(u"a", 3000), u"0");
    EXPECT_EQ(timeline().GetValueAt(u"A", 999), u"");
    // The searches for a previous and a next change leave out the given time itself. From 3000 the
    // previous change of A is the one at 1000, and from 1000 there is none.
    EXPECT_EQ(timeline().GetPreviousChangeTime(u"A", 3000), 1000);
    EXPECT_EQ(timeline().GetPreviousChangeTime(u"A", 1000), CSequenceTimeline::noEarlierChange);
    EXPECT_EQ(timeline().GetNextChangeTime(u"A", 3000), CSequenceTimeline::noLaterChange);
    // The marker for no later change becomes a very large number of seconds, so it still compares
    // as later than real times.
    EXPECT_EQ(CSequenceTimeline::ToSeconds(CSequenceTimeline::noLaterChange), 9e9);
    EXPECT_EQ(timeline().FindChange(u"A", 3000), 2);
    // FindChange needs the exact time. B holds its value at 2500, but its change is at 2000.
    EXPECT_EQ(timeline().FindChange(u"B", 2500), -1);
    EXPECT_EQ(timeline().GetSequenceLength(), 3000);
}

TEST_F(Timeline, ChangesAtSumsOfTenthsAreFound)
{
    openText(module("    SetTMSignal \"A\",1,0.1;\r\n    SetTMSignal \"B\",1,0.2;\r\n"));
    // In floating point 0.1 + 0.2 is slightly more than 0.3. Converting to milliseconds gives the
    // 300 at which B was read, so the lookup succeeds.
    EXPECT_EQ(timeline().FindChange(u"B", CSequenceTimeline::FromSeconds(0.1 + 0.2)), 1);
    timeline().InsertChange(u"C", u"1", CSequenceTimeline::FromSeconds(0.1 + 0.2));
    // C falls in B's instant and gets the delay 0. Merging leaves both in place because it joins
    // only changes of the same signal.
    timeline().MergeSimultaneousChanges({u"A", u"B", u"C"});
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"A\",1,0.1;", "    SetTMSignal \"B\",1,0.2;",
                                                "    SetTMSignal \"C\",1,0;"}));
}

TEST_F(Timeline, InsertingAChangeKeepsTheLaterChangesAtTheirTimes)
{
    openText(threeChanges);
    const std::vector<std::string> before = body();
    // B is already 1 at 2500, so inserting the same value would repeat it and the program stays as
    // it is.
    timeline().InsertChange(u"B", u"1", 2500);
    EXPECT_EQ(body(), before);
    // The new change lies 0.5 s after B's at 2000, and A's delay drops from 1 to 0.5 so that it
    // stays at 3000. Rinse remains with the change it followed.
    timeline().InsertChange(u"B", u"0", 2500);
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"A\",1,1;", "    SetTMSignal \"B\",1,1;",
                                                "    Rinse;", "    SetTMSignal \"B\",0,0.5;",
                                                "    SetTMSignal \"A\",0,0.5;"}));
    EXPECT_EQ(timeline().GetValueAt(u"A", 3000), u"0");
}

TEST_F(Timeline, AMovedChangeTakesItsRoutineCallAlong)
{
    openText(threeChanges);
    // Returns the index after the move. With B gone from 2000, A's reset needs 1 + 1 = 2 s to stay
    // at 3000, and B follows 0.5 s later at 3500.
    EXPECT_EQ(timeline().MoveChange(1, 3500), 2);
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"A\",1,1;", "    SetTMSignal \"A\",0,2;",
                                                "    SetTMSignal \"B\",1,0.5;", "    Rinse;"}));
    // Moving to the front works alike: B takes 0.5 s from the start, and A's first delay shrinks
    // to 0.5 so that it stays at 1000.
    EXPECT_EQ(timeline().MoveChange(2, 500), 0);
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"B\",1,0.5;", "    Rinse;",
                                                "    SetTMSignal \"A\",1,0.5;", "    SetTMSignal \"A\",0,2;"}));
}

TEST_F(Timeline, ShiftedChangesMoveLaterFromTheirInstantOn)
{
    openText(threeChanges);
    // Only A's changes from 2500 on move: its reset goes from 3000 to 4000, which is 2 s after B.
    timeline().ShiftChanges(u"A", 2500, 1000);
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"A\",1,1;", "    SetTMSignal \"B\",1,1;",
                                                "    Rinse;", "    SetTMSignal \"A\",0,2;"}));
    // Now both changes of A move by 2 s, to 3000 and 6000. The first one passes B, so the lines
    // change order and B's delay grows to 2 s to keep it at 2000.
    timeline().ShiftChanges(u"A", 500, 2000);
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"B\",1,2;", "    Rinse;",
                                                "    SetTMSignal \"A\",1,1;", "    SetTMSignal \"A\",0,3;"}));
    EXPECT_EQ(timeline().GetValueAt(u"A", 2999), u"");
    EXPECT_EQ(timeline().GetValueAt(u"A", 3000), u"1");
    EXPECT_EQ(timeline().GetValueAt(u"A", 6000), u"0");
}

TEST_F(Timeline, ACutIntervalLeavesTheSignalsRow)
{
    openText(threeChanges);
    // Takes 1000 ms out of A's row alone. Its reset at 3000 closes up to 2000, while B stays at
    // 2000.
    timeline().CutInterval(u"A", 1500, 2500);
    EXPECT_EQ(timeline().GetValueAt(u"A", 1000), u"1");
    EXPECT_EQ(timeline().GetValueAt(u"A", 1999), u"1");
    EXPECT_EQ(timeline().GetNextChangeTime(u"A", 1500), 2000);
    EXPECT_EQ(timeline().GetValueAt(u"A", 2000), u"0");
    EXPECT_EQ(timeline().GetValueAt(u"B", 2000), u"1");
}

TEST_F(Timeline, AValueOverAnIntervalInsertsItsTwoEnds)
{
    openText(threeChanges);
    // A is 0 from 3000 on. The interval needs a change to 1 at 4000 and one back to the earlier
    // value 0 at 5000, which adds two lines to the four.
    timeline().SetValueInInterval(u"A", u"1", 4000, 5000);
    const std::vector<std::string> text = body();
    ASSERT_EQ(text.size(), 6u);
    EXPECT_EQ(text[4], "    SetTMSignal \"A\",1,1;");
    EXPECT_EQ(text[5], "    SetTMSignal \"A\",0,1;");
    // Removes just the two inserted changes, since the reset at 3000 lies before the interval.
    timeline().RemoveChangesInInterval(u"A", 3500, 6000);
    EXPECT_EQ(body().size(), 4u);
}

TEST_F(Timeline, ChangesOfOneSignalAtOneInstantMerge)
{
    openText(module("    SetTMSignal \"A\",1,1;\r\n    SetTMSignal \"B\",1,0;\r\n    SetTMSignal \"A\",0,0;\r\n"));
    // The later value wins, as it would when the program runs, but it takes the first change's
    // place and its delay of 1 s. B's time is therefore unaffected.
    timeline().MergeSimultaneousChanges({u"A", u"B"});
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"A\",0,1;", "    SetTMSignal \"B\",1,0;"}));
}

TEST_F(Timeline, RepeatedValuesAreRemovedAndTheirDelayKept)
{
    openText(module("    SetTMSignal \"A\",0,1;\r\n    SetTMSignal \"B\",1,1;\r\n    SetTMSignal \"A\",0,1;\r\n"
                    "    SetTMSignal \"B\",0,1;\r\n"));
    // The second reset of A at 3 s changes nothing and goes. Its delay is added to the next
    // change, 1 + 1 = 2, which keeps B's reset at 4 s.
    EXPECT_TRUE(timeline().RemoveRepeatedValues({u"A", u"B"}));
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"A\",0,1;", "    SetTMSignal \"B\",1,1;",
                                                "    SetTMSignal \"B\",0,2;"}));
}

TEST_F(Timeline, WithinAnInstantResetsComeBeforeSetsButInTheLastInstant)
{
    // B, C and D share the instant at 1 s and the last three changes share the one at 4 s. D's
    // "0.0" is written differently from "0" but must count as a reset.
    openText(module("    SetTMSignal \"B\",1,1;\r\n    Rinse;\r\n    SetTMSignal \"C\",0,0;\r\n"
                    "    SetTMSignal \"D\",0.0,0\\Wait;\r\n    SetTMSignal \"A\",1,1;\r\n"
                    "    SetTMSignal \"A\",0,2;\r\n    SetTMSignal \"B\",1,0;\r\n    SetTMSignal \"C\",0,0;\r\n"));
    timeline().OrderSimultaneousChanges();
    // The delay of 1 s stays on the first line of the instant and the wait switch on its last,
    // whichever changes end up there, while Rinse travels with B. The last instant keeps its order
    // although it holds a set before a reset.
    EXPECT_EQ(body(), (std::vector<std::string>{
                          "    SetTMSignal \"D\",0.0,1;", "    SetTMSignal \"C\",0,0;",
                          "    SetTMSignal \"B\",1,0\\Wait;", "    Rinse;", "    SetTMSignal \"A\",1,1;",
                          "    SetTMSignal \"A\",0,2;", "    SetTMSignal \"B\",1,0;", "    SetTMSignal \"C\",0,0;"}));
    LONG canUndo = 0;
    m_control->CanUndo(&canUndo);
    EXPECT_EQ(canUndo, 1);
}

// The first member's switch is not lost when the exchange moves its change away.
TEST_F(Timeline, TheWaitSwitchOfAnExchangedFirstChangeStaysInTheInstant)
{
    openText(module("    SetTMSignal \"B\",1,1\\Wait;\r\n    SetTMSignal \"C\",0,0;\r\n"
                    "    SetTMSignal \"A\",1,1;\r\n"));
    // The switch starts on the first line of the instant and ends on the second, behind B, while
    // the delay of 1 s passes to C.
    timeline().OrderSimultaneousChanges();
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"C\",0,1;", "    SetTMSignal \"B\",1,0\\Wait;",
                                                "    SetTMSignal \"A\",1,1;"}));
}

TEST_F(Timeline, NormalizingRemovesRepeatsAndOrdersEachInstant)
{
    openText(module("    SetTMSignal \"A\",0,1;\r\n    SetTMSignal \"B\",1,1;\r\n    SetTMSignal \"A\",0,1;\r\n"
                    "    SetTMSignal \"A\",1,1;\r\n    SetTMSignal \"B\",0,0;\r\n    SetTMSignal \"A\",0,1;\r\n"));
    for (const char16_t* name : {u"A", u"B"})
        m_control->GetSequenceWindow().AddSignal(name, u"DO", u"");
    // Removing the repeated reset of A at 3 s comes first and gives the next change a delay of 2
    // s. At 4 s the reset of B then goes before the set of A and takes over that delay.
    m_control->NormalizeSequence();
    EXPECT_EQ(body(), (std::vector<std::string>{"    SetTMSignal \"A\",0,1;", "    SetTMSignal \"B\",1,1;",
                                                "    SetTMSignal \"B\",0,2;", "    SetTMSignal \"A\",1,0;",
                                                "    SetTMSignal \"A\",0,1;"}));
}

TEST_F(Timeline, TheWaitBeforeExitGoesToTheLastChangeAsOneStep)
{
    // The program names this file in its configuration line, so it is written before the program
    // is opened.
    m_folder.write("cc.cfg", "ColorChange Config File\r\nIO=[A,DO,\"\",0]\r\n");
    openText("MODULE T\r\n  ! ColorChange Config: File=[cc.cfg]\r\n  PROC main()\r\n"
             "    SetTMSignal \"A\",1,1;\r\n    SetTMSignal \"A\",0,1;\r\n  ENDPROC\r\n  PROC second()\r\n"
             "    SetTMSignal \"A\",1,1\\Wait;\r\n  ENDPROC\r\nENDMODULE");
    const std::vector<std::string> opened = lines();
    m_control->SetWaitBeforeExit(1);
    EXPECT_EQ(m_control->GetSequenceWindow().GetWaitBeforeExit(), 1);
    std::vector<std::string> waiting = opened;
    waiting[4] = "    SetTMSignal \"A\",0,1\\Wait;";
    EXPECT_EQ(lines(), waiting);
    // A single undo restores the text and the window's flag together.
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::Undo), 0);
    EXPECT_EQ(lines(), opened);
    EXPECT_EQ(m_control->GetSequenceWindow().GetWaitBeforeExit(), 0);

    // Showing another routine reads the flag again from that routine: the last change of second
    // already has the switch.
    m_control->GetSequenceWindow().ShowRoutine(u"second");
    EXPECT_EQ(m_control->GetSequenceWindow().GetWaitBeforeExit(), 1);
    m_control->ClearWaitFlag(u"second");
    EXPECT_EQ(lines()[7], "    SetTMSignal \"A\",1,1;");
    m_control->ApplyWaitFlag(u"second");
    EXPECT_EQ(lines()[7], "    SetTMSignal \"A\",1,1\\Wait;");
    // Not below the configuration line: an empty line goes above the routine's header.
    m_control->SetWaitBeforeExit(0);
    // The inserted empty line moves the rest of the module down by one, so the change found at
    // index 7 above is now at index 8. Main needed none because its header stands directly below
    // the configuration line.
    EXPECT_EQ(lines()[6], "");
    EXPECT_EQ(lines()[7], "  PROC second()");
    EXPECT_EQ(lines()[8], "    SetTMSignal \"A\",1,1;");
    // With a routine name the program lacks there is no last change to mark, so the text must stay
    // as it was.
    m_control->GetSequenceWindow().SetRoutineName(u"missing");
    const std::vector<std::string> before = lines();
    m_control->SetWaitBeforeExit(1);
    EXPECT_EQ(lines(), before);
}

TEST_F(Timeline, AnAppendedChangeGoesAboveTheRoutinesOwnErrorHandler)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    // Stands before main and has an error handler of its own, which must not be taken for main's.
    const std::string otherRoutine = "  PROC other()\r\n    SetTMSignal \"A\",1,1;\r\n  ERROR\r\n    RETRY;\r\n"
                                     "  ENDPROC\r\n";
    const std::vector<Case> cases = {
        {"its own handler", module("    SetTMSignal \"A\",1,1;\r\n  ERROR\r\n    RETRY;\r\n"),
         {"    SetTMSignal \"A\",1,1;", "    SetTMSignal \"B\",1,1;", "  ERROR", "    RETRY;"}},
        {"a comment naming ERROR",
         "MODULE T\r\n" + otherRoutine + "  PROC main()\r\n    SetTMSignal \"doErrorReset\",1,1;\r\n"
         "    ! ERROR check\r\n  ENDPROC\r\nENDMODULE",
         {"    SetTMSignal \"doErrorReset\",1,1;", "    ! ERROR check", "    SetTMSignal \"B\",1,1;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openText(c.text);
        // The second program has two routines, so the one to be edited is named explicitly.
        m_control->GetSequenceWindow().SetRoutineName(u"main");
        // The time lies after the last change at 1 s, so B is appended. In the first program it
        // goes above the ERROR line, because lines below belong to the handler. In the second,
        // ERROR appears only within a signal name and a comment, so B goes to the end of the
        // routine.
        timeline().InsertChange(u"B", u"1", 2000);
        EXPECT_EQ(body(), c.expected);
        EXPECT_EQ(timeline().GetValueAt(u"B", 2000), u"1");
    }
}

TEST_F(Timeline, ScalingMultipliesEveryDelay)
{
    struct Case {
        const char* factor;
        std::string delays;
        std::vector<std::string> expected;
    };
    // Results are kept to the millisecond: 40% of 0.001 s is 0.0004 s, which becomes 0.
    const std::vector<Case> cases = {
        {"200%", "    SetTMSignal \"A\",1,0.5;\r\n    SetTMSignal \"A\",0,0.25;\r\n",
         {"    SetTMSignal \"A\",1,1;", "    SetTMSignal \"A\",0,0.5;"}},
        {"40%", "    SetTMSignal \"A\",1,1;\r\n    SetTMSignal \"B\",1,0.001;\r\n",
         {"    SetTMSignal \"A\",1,0.4;", "    SetTMSignal \"B\",1,0;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        openText(module(c.delays));
        const QString factor = c.factor;
        // The handler is set before the call because the dialog is modal and opens within it. The
        // factor is captured by value, so the handler keeps its own copy.
        testing_support::ModalDialogWatch::whenShown("Scaling", [factor](QDialog& dialog) {
            dialog.findChild<QComboBox*>("ScalingFactor")->setEditText(factor);
            dialog.accept();
        });
        EXPECT_EQ(call(&CTorvoColorChangeCtrl::ScaleSequence), 1);
        EXPECT_EQ(body(), c.expected);
        LONG canUndo = 0;
        m_control->CanUndo(&canUndo);
        EXPECT_EQ(canUndo, 1);
    }
}

TEST_F(Timeline, CancelledScalingChangesNothing)
{
    openText(threeChanges);
    const std::vector<std::string> before = body();
    testing_support::ModalDialogWatch::whenShown("Scaling", [](QDialog& dialog) { dialog.reject(); });
    // The call returns 1 after a cancel just as after a scaling, so only the unchanged text tells
    // the two apart.
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::ScaleSequence), 1);
    EXPECT_EQ(body(), before);
}

TEST_F(Timeline, LongAndHostileSequencesNeitherHangNorOverflow)
{
    std::string changes;
    // Each step takes 1 ms, so the 100,000 changes end at 100,000 ms. B at 200,000 is appended as
    // the change with index 100,000.
    for (int index = 0; index < 100'000; ++index)
        changes += index % 2 ? "    SetTMSignal \"A\",0,0.001;\r\n" : "    SetTMSignal \"A\",1,0.001;\r\n";
    openText(module(changes));
    EXPECT_EQ(timeline().GetSequenceLength(), 100'000);
    timeline().InsertChange(u"B", u"1", 200'000);
    EXPECT_EQ(timeline().GetValueAt(u"B", 200'000), u"1");
    EXPECT_EQ(timeline().GetTimeAtInstruction(100'000), 200'000);
    timeline().OrderSimultaneousChanges();
    EXPECT_EQ(timeline().GetValueAt(u"A", 1), u"0");
    EXPECT_EQ(timeline().GetValueAt(u"B", 200'000), u"1");

    // A delay of 1E+30 s does not fit the millisecond type. The time stops at the type's largest
    // value instead of wrapping round.
    openText(module("    SetTMSignal \"A\",1,1E+30;\r\n    SetTMSignal \"A\",0,-5;\r\n"));
    EXPECT_EQ(timeline().GetValueAt(u"A", 1000), u"");
    EXPECT_EQ(timeline().GetNextChangeTime(u"A", 0), std::numeric_limits<Ms>::max());
    // The value is kept whole, all 200 characters, and is inserted ahead of the change that lies
    // at the largest time.
    timeline().InsertChange(u"B", std::u16string(200, u'7'), 1000);
    EXPECT_EQ(timeline().GetValueAt(u"B", 1000), std::u16string(200, u'7'));
}

} // namespace colorchangecontroltest

namespace colorchangecontroltest {

TEST(RoundTo, RoundsHalvesUpToTheGivenDecimals)
{
    struct Case {
        double x;
        int decimals;
        double rounded;
    };
    // Halves go towards the larger number, so 2.25 becomes 2.3 but -2.25 becomes -2.2. Negative
    // decimals round to tens or hundreds: 149 to -2 gives 100 and 150 gives 200. With 400 or -400
    // decimals the power of ten is beyond a double's range, and the number comes back unchanged.
    for (const Case& c : {Case{2.25, 1, 2.3}, Case{2.24, 1, 2.2}, Case{-2.25, 1, -2.2}, Case{-2.26, 1, -2.3},
                          Case{7.5, 0, 8.0}, Case{149.0, -2, 100.0}, Case{150.0, -2, 200.0}, Case{0.0, 3, 0.0},
                          Case{1E+30, 3, 1E+30}, Case{1E+300, 400, 1E+300}, Case{5.0, -400, 5.0}}) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.decimals);
        EXPECT_DOUBLE_EQ(CTorvoColorChangeCtrl::RoundTo(c.x, c.decimals), c.rounded);
    }
}

} // namespace colorchangecontroltest
