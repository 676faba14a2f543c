// The table groups of a brush file and the host's value queries, on the control created by ProgID.

#include "BrushSheetsFixture.h"

#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Text/CodePage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace brusheditortest {

namespace {

namespace id = TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor;

// Both Left tables carry this same line, and the shared alias is what puts them into one group.
const std::string leftConfig = "  ! Brushtable CFG: Alias=[Left] ChannelMax0=[1000] ChannelMax1=[1000] "
                               "ChannelMax2=[1000] Comment0=[] Comment1=[] Comment2=[] ";

// Left holds bd_A2 before bd_A1 in the file, so its sorted list is tested too; rt has four channels
// and is the one table of Right.
const std::vector<std::string> groupsFile = {
    "MODULE Groups",
    leftConfig,
    "  PERS brushdata bd_A2{3}:=[[10,20,30],[40,50,60],[70,80,90]];",
    leftConfig,
    "  PERS brushdata bd_A1{3}:=[[1,2,3],[4,5,6],[1.5,2,1000]];",
    "  ! Brushtable CFG: Alias=[Right] ChannelMax0=[100] ChannelMax1=[200] ChannelMax2=[300] ChannelMax3=[400] Comment0=[] "
    "Comment1=[] ",
    "  PERS brushdata rt{2}:=[[1,2,3,4],[5,6,7,8]];",
    "ENDMODULE",
};

class BrushTableGroups : public BrushSheetsFixture {
protected:
    // Loads the file before the test body runs; a test that needs another file calls load again.
    BrushTableGroups() { load(groupsFile); }

    std::string text(DISPID dispid, std::vector<VARIANT> arguments = {})
    {
        const VARIANT answer = call(m_control.get(), dispid, std::move(arguments));
        // A wrong answer type becomes a text that no expectation equals, so the comparison fails
        // without bstrVal being read from another type.
        return answer.vt() == VT_BSTR ? answer.bstrVal().toUtf8() : "<not a string>";
    }
    std::string brushValues(SHORT brush, SHORT applicator)
    {
        return text(id::GetBrushValues, {VARIANT::fromI2(brush), VARIANT::fromI2(applicator)});
    }
    // The answer is converted to VT_I4 first, so the tests don't depend on the integer type in
    // which the control gives it. 0 means that the name was found, not that the grid changed; 1 is
    // the answer to an unknown name.
    LONG activate(const char16_t* name)
    {
        VARIANT converted;
        EXPECT_EQ(call(m_control.get(), id::SetActiveBrushTable, {VARIANT(BSTR(name))}).ChangeTypeTo(VT_I4, converted),
                  S_OK);
        return converted.lVal();
    }
    std::string line(int index) const
    {
        BSTR text;
        EXPECT_EQ(object().GetLineEditor()->GetLine(index, &text), S_OK);
        return platform::CodePage::utf16ToUtf8(text.view());
    }
    // The next "Edit Brush" dialog gets text in its field and OK; shownBrush receives its brush number.
    static void answerEditBrush(const char* field, const QString& text, QString* shownBrush = nullptr)
    {
        // Must be set before the call that opens the dialog. The handler runs later and keeps
        // copies of the pointers, so what shownBrush points to must still exist then.
        testing_support::ModalDialogWatch::whenShown("EditBrush", [=](QDialog& dialog) {
            if (shownBrush)
                *shownBrush = dialog.findChild<QLineEdit*>("Brush")->text();
            dialog.findChild<QLineEdit*>(field)->setText(text);
            dialog.accept();
        });
    }
    void editBrushValues(SHORT brush, SHORT applicator)
    {
        call(m_control.get(), id::EditBrushValues, {VARIANT::fromI2(brush), VARIANT::fromI2(applicator)});
    }
    QComboBox& tableBox() const { return *m_window->findChild<QComboBox*>("BrushTableBox"); }
};

TEST_F(BrushTableGroups, AreNamedByAliasOrTableNameInFileOrderInTheTableBox)
{
    EXPECT_EQ(text(id::GetBrushTables), "Left|Right");
    EXPECT_EQ(object().GetGroupOfTable("bd_A2"), "Left");
    EXPECT_EQ(object().GetGroupOfTable("rt"), "Right");
    EXPECT_EQ(object().GetGroupOfTable("nosuch"), "");
}

// 1.5 is record 3, channel 1 of bd_A1; bd_A2, which comes first in the file, would show 70 there.
// The fourth column is the one at index 0, ahead of the three channels.
TEST_F(BrushTableGroups, TheActiveGroupShowsItsFirstTableInNameOrder)
{
    EXPECT_EQ(textOf(modified(), 3, 1), "1.5");
    EXPECT_EQ(modified().model()->columnCount(), 4);
}

// Applicator 3 has no table of its own and falls back to bd_A1, the first by name in the active
// group Left. Applicator 0 gets rt, a name without an applicator suffix, although its group is not
// active.
TEST_F(BrushTableGroups, AnApplicatorFindsItsTableElseTheActiveGroupsFirst)
{
    EXPECT_EQ(object().GetTableForApplicator(2), "bd_A2");
    EXPECT_EQ(object().GetTableForApplicator(1), "bd_A1");
    EXPECT_EQ(object().GetTableForApplicator(3), "bd_A1");
    EXPECT_EQ(object().GetTableForApplicator(0), "rt");
}

TEST_F(BrushTableGroups, TheProposedNameIsTheNextFreeApplicatorName)
{
    EXPECT_EQ(object().ProposeTableName(), "bd_A3");
}

// bd_A3 is a num here and no brush table, yet the name is taken, so the proposal moves on to
// bd_A4.
TEST_F(BrushTableGroups, TheProposedNameIsDeclaredAsNothingElse)
{
    std::vector<std::string> withNum = groupsFile;
    withNum.insert(withNum.end() - 1, "  VAR num bd_A3:=0;");
    load(withNum);
    EXPECT_EQ(object().ProposeTableName(), "bd_A4");
}

struct ValuesCase {
    SHORT brush;
    SHORT applicator;
    const char* answer;
};

std::string caseName(const testing::TestParamInfo<ValuesCase>& info)
{
    // GoogleTest allows only letters, digits and underscores in these names, so -1 is written as
    // minus1.
    const auto number = [](SHORT value) { return value < 0 ? "minus" + std::to_string(-value) : std::to_string(value); };
    return "Brush" + number(info.param.brush) + "Applicator" + number(info.param.applicator);
}

class BrushValueQueries : public BrushTableGroups, public testing::WithParamInterface<ValuesCase> {};

// Brush 0 answers a zero for each channel of the table, four for rt and three for bd_A1. Brush 3
// is out of range for rt with its two records, and applicator 3, having no table, reads brush 2 of
// bd_A1.
TEST_P(BrushValueQueries, AnswerTheRecordOrWhyThereIsNone)
{
    EXPECT_EQ(brushValues(GetParam().brush, GetParam().applicator), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrushValueQueries,
                         testing::Values(ValuesCase{3, 1, "1.5,2,1000"}, ValuesCase{1, 2, "10,20,30"},
                                         ValuesCase{2, 0, "5,6,7,8"}, ValuesCase{0, 0, "0,0,0,0"},
                                         ValuesCase{0, 1, "0,0,0"}, ValuesCase{4, 1, "out of range"},
                                         ValuesCase{3, 0, "out of range"}, ValuesCase{-1, 1, "out of range"},
                                         ValuesCase{2, 3, "4,5,6"}),
                         caseName);

// The same query answers 1.5,2,1000 while the control is enabled.
TEST_F(BrushTableGroups, ADisabledControlAnswersSo)
{
    call(m_control.get(), id::Disable);
    EXPECT_EQ(brushValues(3, 1), "control disabled");
}

// A table name only selects its group: bd_A2 brings back Left, but the grid shows bd_A1 again with
// 1.5 in record 3. An unknown name leaves Right as it was.
TEST_F(BrushTableGroups, SetActiveBrushTableTakesATableOrAGroupName)
{
    EXPECT_EQ(activate(u"rt"), 0);
    EXPECT_EQ(tableBox().currentText(), "Right");
    EXPECT_EQ(modified().model()->columnCount(), 5);
    EXPECT_EQ(textOf(modified(), 2, 4), "8");
    EXPECT_EQ(object().GetTableForApplicator(3), "rt");

    EXPECT_EQ(activate(u"nosuch"), 1);
    EXPECT_EQ(textOf(modified(), 2, 4), "8");

    EXPECT_EQ(activate(u"bd_A2"), 0);
    EXPECT_EQ(tableBox().currentText(), "Left");
    EXPECT_EQ(textOf(modified(), 3, 1), "1.5");
}

// The call answers 0 for the existing name, but bd stays active: its 6 is still in the grid, and
// applicator 0 still gets bd, not two.
TEST_F(BrushTableGroups, AGroupWhoseTableHasTwoChannelsIsNotActivated)
{
    load({"MODULE Two", "  PERS brushdata bd{2}:=[[1,2,3],[4,5,6]];", "  PERS brushdata two{1}:=[[7,8]];",
          "ENDMODULE"});
    EXPECT_EQ(text(id::GetBrushTables), "bd|two");
    EXPECT_EQ(activate(u"two"), 0);
    EXPECT_EQ(textOf(modified(), 2, 3), "6");
    EXPECT_EQ(object().GetTableForApplicator(0), "bd");
}

TEST_F(BrushTableGroups, ChoosingAnotherGroupStoresTheActiveOneAndShowsTheChosen)
{
    EXPECT_FALSE(type(modified(), 1, 1, "55"));
    tableBox().setFocus();
    QTest::keyClick(&tableBox(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(line(4), "  PERS brushdata bd_A1{3}:=[[55,2,3],[4,5,6],[1.5,2,1000]];");
    EXPECT_EQ(line(2), "  PERS brushdata bd_A2{3}:=[[10,20,30],[40,50,60],[70,80,90]];");
    EXPECT_EQ(textOf(modified(), 1, 4), "4");
    EXPECT_EQ(member(id::IsModified), 1);
}

TEST_F(BrushTableGroups, EditedValuesOfTheShownTableChangeTheGridAndCountAsModifiedUntilStored)
{
    answerEditBrush("Value1", "11");
    editBrushValues(1, 1);
    EXPECT_EQ(textOf(modified(), 1, 1), "11");
    EXPECT_EQ(line(4), "  PERS brushdata bd_A1{3}:=[[1,2,3],[4,5,6],[1.5,2,1000]];");
    EXPECT_EQ(member(id::CanUndo), 0);
    EXPECT_EQ(member(id::IsModified), 1);
    ASSERT_TRUE(object().StoreBrushTables());
    EXPECT_EQ(line(4), "  PERS brushdata bd_A1{3}:=[[11,2,3],[4,5,6],[1.5,2,1000]];");
}

TEST_F(BrushTableGroups, EditedValuesOfATableNotShownGoStraightIntoItsLine)
{
    answerEditBrush("Value2", "77");
    editBrushValues(1, 2);
    EXPECT_EQ(line(2), "  PERS brushdata bd_A2{3}:=[[10,77,30],[40,50,60],[70,80,90]];");
    EXPECT_EQ(textOf(modified(), 1, 2), "2");
    EXPECT_EQ(brushValues(1, 2), "10,77,30");
}

// bd_A1 has no brush 99, so the watch set here is still waiting at the second call; the brush
// number 2 read from the dialog proves which call opened it.
TEST_F(BrushTableGroups, EditingABrushWithoutARecordOpensNothing)
{
    QString shownBrush;
    answerEditBrush("Value1", "11", &shownBrush);
    editBrushValues(99, 1);
    // The dialog that answers is the one of the next call: the first opened none.
    editBrushValues(2, 1);
    EXPECT_EQ(shownBrush, "2");
    EXPECT_EQ(textOf(modified(), 2, 1), "11");
}

} // namespace

} // namespace brusheditortest
