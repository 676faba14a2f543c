// Signal and routine names are written into colour-change programs, so the control tells them apart as the
// program does: by their bytes, with only the ASCII letters compared without regard to case.

#include "ControlFixture.h"

namespace colorchangecontroltest {

namespace {

class ProgramNames : public ControlFixture {
protected:
    // A new control opens a routine main that sets the signals in turn; the file binds no configuration, so
    // every row comes from the routine.
    LONG openSettingSignals(const std::vector<std::string>& signalNames)
    {
        m_control = newControl();
        std::string body;
        for (const std::string& signal : signalNames)
            body += "    SetTMSignal \"" + signal + "\",1,0.2;\r\n";
        m_folder.write("seq.prg", "MODULE S\r\n  PROC main()\r\n" + body + "  ENDPROC\r\nENDMODULE");
        return open("seq.prg");
    }
};

} // namespace

TEST_F(ProgramNames, SignalsThatDifferBeyondAsciiLettersGetRowsOfTheirOwn)
{
    const struct {
        const char* label;
        std::vector<std::string> programSignals;
        std::vector<std::u16string> rows;
    } cases[] = {
        {"ascii letters in another case", {"doValve", "DOVALVE"}, {u"doValve"}},
        {"umlaut in another case", {"doD\xe4mpfer", "DOD\xc4MPFER"}, {u"doD\u00e4mpfer", u"DOD\u00c4MPFER"}},
        {"y with diaeresis", {"do\xff", "DO\x9f"}, {u"do\u00ff", u"DO\u0178"}},
        {"umlaut in the same case", {"doD\xe4mpfer", "DOD\xe4MPFER"}, {u"doD\u00e4mpfer"}},
    };
    for (const auto& testCase : cases) {
        ASSERT_EQ(openSettingSignals(testCase.programSignals), 1) << testCase.label;
        const auto& window = m_control->GetSequenceWindow();
        EXPECT_EQ(window.GetSignalNames(), testCase.rows) << testCase.label;
        for (std::size_t row = 0; row < testCase.rows.size(); ++row)
            EXPECT_EQ(window.RowOf(testCase.rows[row]), static_cast<int>(row)) << testCase.label;
    }
}

TEST_F(ProgramNames, TheRoutineComboKeepsTheRoutineOfThatName)
{
    const struct {
        const char* label;
        const char* first;
        const char* second;
        std::u16string selected;
        std::u16string kept;
    } cases[] = {
        {"umlaut in another case", "d\xe4mpfer", "D\xc4MPFER", u"D\u00c4MPFER", u"D\u00c4MPFER"},
        {"y with diaeresis", "ab\xff", "AB\x9f", u"AB\u0178", u"AB\u0178"},
        {"ascii letters in another case", "valve", "second", u"VALVE", u"valve"},
    };
    for (const auto& testCase : cases) {
        m_folder.write("two.prg", std::string("MODULE S\r\n  PROC ") + testCase.first + "()\r\n  ENDPROC\r\n  PROC " +
                                      testCase.second + "()\r\n  ENDPROC\r\nENDMODULE");
        ASSERT_EQ(open("two.prg"), 1) << testCase.label;
        m_control->SelectRoutineInCombo(testCase.selected);
        // Redoing nothing reads the routines again, as every edit does.
        EXPECT_EQ(call(&CTorvoColorChangeCtrl::Redo), 0) << testCase.label;
        EXPECT_EQ(m_control->GetRoutineComboSelection(), testCase.kept) << testCase.label;
    }
}

// The routine list is sorted without regard to case, and an opened file shows its first entry.
TEST_F(ProgramNames, TheRoutineComboListsTheRoutinesSortedAndShowsTheFirst)
{
    m_folder.write("sorted.prg", "MODULE S\r\n  PROC zeta()\r\n  ENDPROC\r\n  PROC beta()\r\n  ENDPROC\r\n"
                                 "  PROC Alpha()\r\n  ENDPROC\r\nENDMODULE");
    ASSERT_EQ(open("sorted.prg"), 1);
    EXPECT_EQ(m_control->GetRoutineComboItems(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
    EXPECT_EQ(m_control->GetRoutineComboSelection(), u"Alpha");
}

} // namespace colorchangecontroltest
