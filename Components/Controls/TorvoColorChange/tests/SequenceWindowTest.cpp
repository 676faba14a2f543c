// The sequence window's columns, ruler labels and the rows of signals the configuration lacks.

#include "ControlFixture.h"

#include "Components/Controls/TorvoColorChange/CLomarColorChangeWnd.h"

namespace colorchangecontroltest {

namespace {

using torvocolorchange::CLomarColorChangeWnd;

class SequenceWindow : public ControlFixture {
protected:
    void openRoutine(const std::string& body)
    {
        m_folder.write("w.prg", "MODULE W\r\n  PROC main()\r\n" + body + "  ENDPROC\r\nENDMODULE");
        ASSERT_EQ(open("w.prg"), 1);
    }
    CLomarColorChangeWnd& window() { return m_control->GetSequenceWindow(); }
};

TEST_F(SequenceWindow, TheColumnsCoverTheSequenceAndTenMore)
{
    openRoutine("    SetTMSignal \"doA\",1,0.5;\r\n    SetTMSignal \"doA\",0,2;\r\n");
    EXPECT_DOUBLE_EQ(window().GetSequenceLength(), 2.5);
    EXPECT_EQ(window().GetGrid(), 50.0);
    EXPECT_EQ(window().GetColumns(), 60);
    window().SetGrid(100.0);
    EXPECT_EQ(window().GetColumns(), 35);
    window().SetGrid(0.0);
    EXPECT_EQ(window().GetGrid(), 10.0);
    EXPECT_EQ(window().GetColumns(), 260);
}

TEST_F(SequenceWindow, ARoutineWithoutChangesIsTenSecondsLong)
{
    openRoutine("");
    EXPECT_DOUBLE_EQ(window().GetSequenceLength(), 10.0);
}

TEST_F(SequenceWindow, AFineGridOverALongSequenceGivesABoundedColumnCount)
{
    openRoutine("    SetTMSignal \"doA\",1,1000;\r\n");
    window().SetGrid(1.0);
    EXPECT_EQ(window().GetColumns(), 100'010);
}

TEST_F(SequenceWindow, TheRulerLabelsEveryFifthColumnInMillisecondsOrSeconds)
{
    struct Case {
        double grid;
        int column;
        std::u16string label;
    };
    const Case cases[] = {
        {100.0, 0, u"0ms"},  {100.0, 5, u"500ms"}, {100.0, 10, u"1000ms"}, {100.0, 3, u""},
        {200.0, 0, u"0s"},   {200.0, 5, u"1s"},    {200.0, 10, u"2s"},      {200.0, 7, u""},
        {50.0, 15, u"750ms"}, {1000.0, 5, u"5s"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CLomarColorChangeWnd::RulerLabel(test.column, test.grid), test.label)
            << test.grid << " ms, column " << test.column;
}

TEST_F(SequenceWindow, ASignalMissingFromTheConfigurationGetsATypeFromItsName)
{
    openRoutine("    SetTMSignal \"aoX\",1,0.5;\r\n    SetTMSignal \" goY \",3,0.5;\r\n"
                "    SetTMSignal \"Ao\",1,0.5;\r\n    SetTMSignal \"AOX\",1,0.5;\r\n    SetTMSignal \"xoW\",0,0.5;\r\n");
    // "AOX" is the row "aoX" again: names are compared without regard to case.
    const std::vector<std::u16string> names = {u"aoX", u"goY", u"Ao", u"xoW"};
    const std::vector<std::u16string> types = {u"AO", u"GO", u"DO", u"DO"};
    EXPECT_EQ(window().GetSignalNames(), names);
    EXPECT_EQ(window().GetSignalTypes(), types);
    EXPECT_EQ(window().GetSignalAliases(), names);
}

} // namespace

} // namespace colorchangecontroltest
