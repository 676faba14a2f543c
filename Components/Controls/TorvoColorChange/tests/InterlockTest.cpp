// Interlocked signals must never be set together: conflicts are found and resolved by resetting the partners.

#include "ControlFixture.h"
#include "Platform/Testing/BuildFolders.h"

#include <filesystem>

namespace colorchangecontroltest {

namespace {

const std::filesystem::path interlockDataFolder = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);
// Ends in a line break because messageTexts() closes each message with one; a single prompt's text
// has none.
const char* const conflictsDetected =
    "Interlocks are detected. The IO sequence will be updated for solving the interlock.\n";

// A set from 1 s to 3 s, B from 2 s to 4 s.
std::string overlapping(const std::string& configLine)
{
    // Each line's last number is the wait since the line before, so the four changes fall at 1, 2,
    // 3 and 4 s. From 2 to 3 s both signals are set, which is the conflict.
    return "MODULE T\r\n" + configLine +
           "  PROC main()\r\n    SetTMSignal \"A\",1,1;\r\n    SetTMSignal \"B\",1,1;\r\n"
           "    SetTMSignal \"A\",0,1;\r\n    SetTMSignal \"B\",0,1;\r\n  ENDPROC\r\nENDMODULE";
}

class Interlocks : public ControlFixture {
protected:
    Interlocks()
    {
        // Puts the configuration next to the programs, where the bare name in File=[il.cfg] is
        // looked up. The base class has already made the folder by now, and a missing source file
        // throws and fails the test.
        std::filesystem::copy_file(interlockDataFolder / "a_and_b_interlocked.cfg", m_folder.file("il.cfg"));
    }
    std::u16string valueOfB(double seconds)
    {
        // Asks the timeline rather than the text, so it shows the state at a moment even where no
        // line changes B.
        return m_control->GetTimeline().GetValueAt(u"B", torvocolorchange::CSequenceTimeline::FromSeconds(seconds));
    }
};

} // namespace

TEST_F(Interlocks, OpeningResolvesAConflictOnceAndKeepsNoUndoStep)
{
    m_folder.write("t.prg", overlapping("  ! ColorChange Config: File=[il.cfg]\r\n"));
    // Opening itself shows the message, so the answer must be queued first.
    m_prompts.answerMessageBox(IDOK);
    ASSERT_EQ(open("t.prg"), 1);
    EXPECT_EQ(messageTexts(), conflictsDetected);
    // Before its first change a signal has no value at all, which is not the same as "0".
    EXPECT_EQ(valueOfB(0.5), u"");
    // Solving adds a reset of B at the moment A is set, and B's own set moves from 2 s to 3 s,
    // when A ends. B's reset at 4 s stays.
    EXPECT_EQ(valueOfB(1), u"0");
    EXPECT_EQ(valueOfB(2.5), u"0");
    EXPECT_EQ(valueOfB(3), u"1");
    EXPECT_EQ(valueOfB(4), u"0");
    // -1 means no change at that time: the original set at 2000 ms was moved, not copied.
    EXPECT_EQ(m_control->GetTimeline().FindChange(u"B", 2000), -1);
    EXPECT_FALSE(m_control->HasInterlockConflict(u"A"));
    EXPECT_FALSE(m_control->HasInterlockConflict(u"B"));
    LONG canUndo = -1;
    m_control->CanUndo(&canUndo);
    // The solved text is the starting point of the session, so the user cannot undo back into the
    // conflict.
    EXPECT_EQ(canUndo, 0);
}

// A is set from 1 s to 3 s: B, set later, and D, never set, are reset there in list order.
TEST_F(Interlocks, APartnerNeverSetGetsItsResetLineToo)
{
    // The entries share the last number, 1, which makes all three signals partners of each other.
    m_folder.write("three.cfg", "ColorChange Config File\r\nIO=[A,DO,\"\",1]\r\nIO=[B,DO,\"\",1]\r\nIO=[D,DO,\"\",1]");
    m_folder.write("t.prg", overlapping("  ! ColorChange Config: File=[three.cfg]\r\n"));
    m_prompts.answerMessageBox(IDOK);
    ASSERT_EQ(open("t.prg"), 1);
    const std::vector<std::string> text = lines();
    // The program has nine lines, and the resets of B and D at 1 s make eleven. B's set is moved,
    // so it adds no line.
    ASSERT_EQ(text.size(), 11u);
    // Entries 3 to 8 are the changes. B's set now waits 2 s, from 1 s to 3 s, and A's reset
    // follows with a wait of 0 at that same time.
    EXPECT_EQ(std::vector<std::string>(text.begin() + 3, text.begin() + 9),
              (std::vector<std::string>{"    SetTMSignal \"A\",1,1;", "    SetTMSignal \"B\",0,0;",
                                        "    SetTMSignal \"D\",0,0;", "    SetTMSignal \"B\",1,2;",
                                        "    SetTMSignal \"A\",0,0;", "    SetTMSignal \"B\",0,1;"}));
}

// The open resolved the conflicts of a file it may never write: its window said it held changes no save could keep.
TEST_F(Interlocks, AReadOnlyFileOpensWithItsConflictsShownAndItsTextUnchanged)
{
    const std::string text = overlapping("  ! ColorChange Config: File=[il.cfg]\r\n");
    const struct {
        const char* what;
        bool hostReadOnly;
        std::filesystem::perms perms;
    } cases[] = {
        {"read-only by the host", true, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write},
        {"a read-only file", false, std::filesystem::perms::owner_read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string(c.hostReadOnly ? "host" : "attribute") + ".prg";
        m_folder.write(name, text);
        std::filesystem::permissions(m_folder.file(name), c.perms);
        // Has to happen before the file is opened, since conflicts are dealt with during the open.
        if (c.hostReadOnly) {
            EXPECT_EQ(m_control->SetReadOnly(1), S_OK);
        }
        m_prompts.answerMessageBox(IDOK);
        ASSERT_EQ(open(name), 1);
        EXPECT_EQ(m_prompts.prompts().back().text, "Interlocks are detected. The file is Read Only: the IO sequence "
                                                    "is shown as the file holds it and is not updated.");
        // Entries 0 to 2 are the module, configuration and PROC lines, so the first two changes
        // are entries 3 and 4.
        EXPECT_EQ(lines()[3], "    SetTMSignal \"A\",1,1;");
        EXPECT_EQ(lines()[4], "    SetTMSignal \"B\",1,1;");
        EXPECT_EQ(lines().size(), 9u);
        EXPECT_EQ(call(&CTorvoColorChangeCtrl::IsModified), 0);
        // The conflict was left in place, so it must still be reported.
        EXPECT_TRUE(m_control->HasInterlockConflict(u"A"));
        short readOnly = 0;
        EXPECT_EQ(m_control->GetReadOnly(&readOnly), S_OK);
        EXPECT_EQ(readOnly, 1);
        // Lifts the host's lock so that the second case depends on the file's permissions alone.
        EXPECT_EQ(m_control->SetReadOnly(0), S_OK);
    }
}

TEST_F(Interlocks, DecliningToSolveKeepsTheText)
{
    // Without a configuration line the program has no known partners, so it opens without a
    // question. The conflict appears only when the file is assigned below.
    m_folder.write("t.prg", overlapping(""));
    ASSERT_EQ(open("t.prg"), 1);
    const std::vector<std::string> before = lines();
    m_prompts.answerMessageBox(IDNO);
    LONG result = -1;
    EXPECT_EQ(m_control->AssignConfigurationFile(path("il.cfg"), &result), S_OK);
    EXPECT_EQ(messageTexts(), "There are interlock problems problems in this file. Solve the interlock conflict?\n");
    // The whole text is compared, so declining must not add a configuration line either.
    EXPECT_EQ(lines(), before);
    EXPECT_TRUE(m_control->HasInterlockConflict(u"A"));
}

TEST_F(Interlocks, ConflictsNeedBothSignalsSetAndInTheList)
{
    m_folder.write("t.prg", overlapping("  ! ColorChange Config: File=[il.cfg]\r\n"));
    m_prompts.answerMessageBox(IDOK);
    ASSERT_EQ(open("t.prg"), 1);
    torvocolorchange::CInterlocks& interlocks = m_control->GetInterlocks();
    // The lower-case "a" finds A's partners, so names are matched regardless of case.
    EXPECT_EQ(interlocks.GetInterlockList(u"a"), (std::vector<std::u16string>{u"B"}));
    EXPECT_TRUE(interlocks.GetInterlockList(u"C").empty());
    // The values follow the order of the signal list, A first and B second. B's "0.0" counts as
    // set, whereas exactly "0" or an empty value does not. The third signal is no partner of A, so
    // its 1 changes nothing.
    EXPECT_TRUE(interlocks.IsInConflict(u"A", {u"1", u"0.0", u""}));
    EXPECT_FALSE(interlocks.IsInConflict(u"A", {u"1", u"0", u"1"}));
    EXPECT_FALSE(interlocks.IsInConflict(u"A", {u"", u"1", u""}));
    // Looks at the partners only, so A's own empty value does not matter.
    EXPECT_TRUE(interlocks.IsPartnerSet(u"A", {u"", u"1", u""}));
    // The open has already solved the conflict, and solving again still reports 1.
    EXPECT_EQ(m_control->SolveInterlocks(u"A"), 1);
    EXPECT_EQ(interlocks.GetConflictEnd(u"A", 0), 1000);
    EXPECT_EQ(interlocks.GetConflictStart(u"B", 3500), 1000);
}

TEST_F(Interlocks, ManyInterlockedSignalsAreCheckedWithoutHanging)
{
    std::string configuration = "ColorChange Config File";
    std::string changes;
    // All 10,000 signals are partners of each other, and the first 50 are set 0.1 s apart: S0 at
    // 100 ms, S49 at 5000 ms. Comparing each signal with each other one would take about 100
    // million steps for a single moment.
    for (int index = 0; index < 10'000; ++index) {
        configuration += "\r\nIO=[S" + std::to_string(index) + ",DO,\"\",1]";
        if (index < 50)
            changes += "    SetTMSignal \"S" + std::to_string(index) + "\",1,0.1;\r\n";
    }
    m_folder.write("many.cfg", configuration);
    m_folder.write("t.prg", "MODULE T\r\n  ! ColorChange Config: File=[many.cfg]\r\n  PROC main()\r\n" + changes +
                                "  ENDPROC\r\nENDMODULE");
    m_prompts.answerMessageBox(IDOK);
    ASSERT_EQ(open("t.prg"), 1);
    EXPECT_EQ(m_control->GetSequenceWindow().GetSignalNames().size(), 10'000u);
    EXPECT_EQ(m_control->CheckAllInterlocks(), 1);
    // S0, set first, stays set; every other signal is reset when S0 is set.
    EXPECT_EQ(m_control->GetTimeline().CountChanges(), 10'000);
    EXPECT_EQ(m_control->GetTimeline().GetValueAt(u"S0", 100), u"1");
    // S1 and S49 had set lines of their own, which are gone because S0 is not reset again; S50 and
    // S9999 had none. One set and 9,999 resets make up the 10,000 changes.
    for (const char16_t* partner : {u"S1", u"S49", u"S50", u"S9999"})
        EXPECT_EQ(m_control->GetTimeline().GetValueAt(partner, 100), u"0");
    EXPECT_FALSE(m_control->HasInterlockConflict(u"S0"));
}

// Signals without partners are in no conflict, however many are set at once: the file opens without a word and
// keeps its text.
TEST_F(Interlocks, ManySignalsWithoutPartnersOpenWithoutAQuestion)
{
    // A and B are partners, so the configuration does hold an interlock, while the last number 0
    // leaves the other signals without partners.
    std::string configuration = "ColorChange Config File\r\nIO=[A,DO,\"\",1]\r\nIO=[B,DO,\"\",1]";
    std::string changes;
    for (int index = 0; index < 10'000; ++index) {
        const std::string name = "S" + std::to_string(index);
        configuration += "\r\nIO=[" + name + ",DO,\"\",0]";
        // A wait of 0 on every line sets all of them at time 0.
        changes += "    SetTMSignal \"" + name + "\",1,0;\r\n";
    }
    m_folder.write("plain.cfg", configuration);
    m_folder.write("t.prg", "MODULE T\r\n  ! ColorChange Config: File=[plain.cfg]\r\n  PROC main()\r\n" + changes +
                                "  ENDPROC\r\nENDMODULE");
    // No answer is queued, because no message is expected.
    ASSERT_EQ(open("t.prg"), 1);
    EXPECT_EQ(messageTexts(), "");
    EXPECT_EQ(m_control->GetSequenceWindow().GetSignalNames().size(), 10'002u);
    EXPECT_EQ(m_control->GetTimeline().CountChanges(), 10'000);
    // The 10,000 changes plus the module, configuration, PROC, ENDPROC and ENDMODULE lines; no
    // reset was added.
    EXPECT_EQ(lines().size(), 10'005u);
    EXPECT_EQ(m_control->CheckAllInterlocks(), 1);
    for (const char16_t* signal : {u"S0", u"S9999", u"A"})
        EXPECT_FALSE(m_control->HasInterlockConflict(signal));
    EXPECT_EQ(m_control->GetTimeline().GetValueAt(u"S9999", 0), u"1");
}

} // namespace colorchangecontroltest
