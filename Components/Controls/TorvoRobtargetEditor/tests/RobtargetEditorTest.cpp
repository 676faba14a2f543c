// The robtarget editor: its value texts and columns, and the control as the point editor meets it, over a
// robtarget data object of the test's own.

#include "Components/Controls/TorvoRobtargetEditor/RobtargetColumns.h"
#include "Components/Controls/TorvoRobtargetEditor/RobtargetValueText.h"
#include "Components/Controls/TorvoRobtargetEditor/TorvoRobtargetEditorInterfaces.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ControlHost.h"
#include "Platform/Ui/IControlWidget.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <QApplication>
#include <QClipboard>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace robtargeteditortest {

namespace {

using robtargeteditor::RobtargetColumns;
using robtargeteditor::RobtargetValueText;
using testing_support::ControlHost;
using namespace TORVOROBTARGETEDITORLib;
namespace id = dispid::_DTorvoRobtargetEditor;

const std::filesystem::path library = std::filesystem::path(testing_support::BuildFolders::programFolder()) / "libTorvoRobtargetEditor.so";
// The quaternion is a turn of 90 degrees about x, so one angle column has a value other than zero
// to read. The spelling 9E9 matters too: a number written anew would come out as 9e+09, so an
// untouched token can be told from a rewritten one.
const std::string home = "[[800,-900,1400],[0.707107,0.707107,0,0],[0,-1,0,1],[9E9,9E9,9E9,9E9,9E9,9E9]]";
// No turn at all, which makes the result of setting a single angle easy to work out by hand.
const std::string approach = "[[950,-600,1050],[1,0,0,0],[0,0,0,0],[100,9E9,9E9,9E9,9E9,9E9]]";

// The columns are taken from each group: translation 0 and 2, the angles 3 to 5, quaternion 6,
// configuration 11 and 13, and the first external axis 14. A shift between columns and tokens
// would show in at least one of them.
TEST(RobtargetValueText, ReadsTheTwentyColumns)
{
    const RobtargetValueText text(home);
    ASSERT_TRUE(text.IsValid());
    const std::pair<int, double> cases[] = {{0, 800}, {2, 1400}, {3, 90}, {4, 0}, {5, 0},
                                            {6, 0.707107}, {11, -1}, {13, 1}, {14, 9e9}};
    for (const auto& [column, expected] : cases) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(text.Column(column));
        // The six-decimal quaternion gives the 90 degrees only to about 0.00004, so an exact
        // comparison would fail.
        EXPECT_NEAR(*text.Column(column), expected, 1e-3);
    }
    // The first column past either end answers nothing instead of reading outside the tokens.
    EXPECT_FALSE(text.Column(20));
    EXPECT_FALSE(text.Column(-1));
}

TEST(RobtargetValueText, AChangeRewritesOnlyTheNumbersItChanges)
{
    RobtargetValueText translation(home);
    // The new number is two characters longer than -900, so the text after it must move without
    // being altered.
    ASSERT_TRUE(translation.SetColumn(1, -912.5));
    EXPECT_EQ(translation.Text(),
              "[[800,-912.5,1400],[0.707107,0.707107,0,0],[0,-1,0,1],[9E9,9E9,9E9,9E9,9E9,9E9]]");

    RobtargetValueText axis(home);
    // Column 19 is the last token: only the last of six equal 9E9 may change, which a search for
    // the old text would get wrong.
    ASSERT_TRUE(axis.SetColumn(19, 250));
    EXPECT_EQ(axis.Text(), "[[800,-900,1400],[0.707107,0.707107,0,0],[0,-1,0,1],[9E9,9E9,9E9,9E9,9E9,250]]");

    // An angle rewrites the quaternion, and reads back as set with the other angles kept.
    RobtargetValueText angle(approach);
    // Half of 90 degrees is 45, whose sine and cosine are both 0.707106781 at nine decimals. The
    // two middle numbers must be written as 0, not as -0.
    ASSERT_TRUE(angle.SetColumn(5, 90));
    EXPECT_EQ(angle.Text(), "[[950,-600,1050],[0.707106781,0,0,0.707106781],[0,0,0,0],[100,9E9,9E9,9E9,9E9,9E9]]");
    EXPECT_NEAR(*angle.Column(5), 90, 1e-6);
    // Column 3 is the angle about x, which must survive the change of the angle about z.
    EXPECT_NEAR(*angle.Column(3), 0, 1e-6);
}

TEST(RobtargetValueText, ATextThatIsNoRobtargetIsNeitherReadNorChanged)
{
    // In turn: no text, sixteen numbers instead of seventeen, a name without numbers, and
    // seventeen places of which one holds a letter.
    for (const char* value : {"", "[[1,2],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]", "pHome",
                              "[[a,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]"}) {
        SCOPED_TRACE(value);
        RobtargetValueText text(value);
        EXPECT_FALSE(text.IsValid());
        EXPECT_FALSE(text.Column(0));
        EXPECT_FALSE(text.SetColumn(0, 1));
        EXPECT_EQ(text.Text(), value);
    }
    RobtargetValueText text(home);
    // The text is valid here, so the refusal comes from the value alone.
    EXPECT_FALSE(text.SetColumn(0, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(text.Text(), home);
}

TEST(RobtargetColumns, TheMasksPickTheColumnsAndTheFormatsWriteThem)
{
    RobtargetColumns columns;
    // The default mask shows translation, angles and the first and last external axes; the
    // quaternion and the configuration stay hidden.
    EXPECT_EQ(columns.Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 14, 19}));
    EXPECT_EQ(columns.Name(16), "Ext3");
    // These bits are column 0 and columns 3 to 9. Of the eight columns shown, 0, 3, 4 and 5 go,
    // and the quaternion columns were hidden already.
    columns.SetMachineMask(0x9FC00000);
    EXPECT_EQ(columns.Shown(), (std::vector<int>{1, 2, 14, 19}));

    struct FormatCase {
        const char* formats;
        int column;
        double value;
        const char* expected;
    };
    // An empty list keeps the defaults, and the second token of a list reaches column 1. The last
    // three rows share a list of unusable formats: a text conversion, a precision of three digits
    // and trailing text. Each must fall back to "lg" and write 1.5.
    const FormatCase cases[] = {
        {"", 0, 800, "800.000"},
        {"", 3, 12.345, "12.35"},
        {"", 11, -1, "-1"},
        {"", 14, 9e9, "9e+09"},
        {".1f|.4f", 1, 2.5, "2.5000"},
        {"s|%n|.999f|lg x", 0, 1.5, "1.5"},
        {"s|%n|.999f|lg x", 2, 1.5, "1.5"},
        {"s|%n|.999f|lg x", 3, 1.5, "1.5"},
    };
    for (const FormatCase& test : cases) {
        SCOPED_TRACE(std::string(test.formats) + " " + std::to_string(test.column));
        // A new object for each case, because SetFormats keeps the earlier format where a token is
        // empty or missing.
        RobtargetColumns formatted;
        formatted.SetFormats(test.formats);
        EXPECT_EQ(formatted.Format(test.column, test.value), test.expected);
    }
}

// The program document's robtarget data object as the editor calls it.
struct IData : IDispatch {
    virtual HRESULT GetCount(LONG* count) = 0;
    virtual HRESULT GetRobtarget(LONG index, BSTR* name, BSTR* value) = 0;
    virtual HRESULT GetValue(const BSTR& name, BSTR* value) = 0;
    virtual HRESULT SetValue(const BSTR& name, const BSTR& value) = 0;

protected:
    // Protected, so that no one can delete the object through the interface pointer; its life is
    // governed by reference counts.
    ~IData() = default;
};
COM_INTERFACE_ID(IData, "4C7D2E11-8B5A-4E0F-9C3A-6F1B2D3E4A50")

class FakeData : public com::ObjectRoot, public com::DispatchImpl<FakeData, IData> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        // IDispatch is reached by way of IData, which derives from it.
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<FakeData, IData>(),
            com::interfaceEntryVia<FakeData, IDispatch, IData>(),
        };
        return map;
    }
    using Member = com::DispatchMember<FakeData>;
    static std::span<const Member> dispatchMembers()
    {
        // Each entry carries its own id, independent of its place in the table: SetValue is 5, and
        // no entry has 4.
        static constexpr Member members[] = {
            Member::method<&FakeData::GetCount>(u"GetCount", 1),
            Member::method<&FakeData::GetRobtarget>(u"GetRobtarget", 2, u"index,name,value"),
            Member::method<&FakeData::GetValue>(u"GetValue", 3, u"name"),
            Member::method<&FakeData::SetValue>(u"SetValue", 5, u"name,value"),
        };
        return members;
    }

    HRESULT GetCount(LONG* count) override
    {
        *count = static_cast<LONG>(robtargets.size());
        return S_OK;
    }
    HRESULT GetRobtarget(LONG index, BSTR* name, BSTR* value) override
    {
        *name = BSTR::fromAnsi(robtargets.at(static_cast<std::size_t>(index)).first);
        *value = BSTR::fromAnsi(robtargets.at(static_cast<std::size_t>(index)).second);
        return S_OK;
    }
    HRESULT GetValue(const BSTR& name, BSTR* value) override
    {
        for (const auto& [robtarget, text] : robtargets)
            if (robtarget == name.toAnsi()) {
                *value = BSTR::fromAnsi(text);
                return S_OK;
            }
        // An unknown name is an error and leaves the caller's value untouched.
        return E_INVALIDARG;
    }
    HRESULT SetValue(const BSTR& name, const BSTR& value) override
    {
        // Each call is logged before the name is looked up, so the tests can count writes and see
        // their order. The list is updated as well, so a later read gets the new text.
        written.emplace_back(name.toAnsi(), value.toAnsi());
        for (auto& [robtarget, text] : robtargets)
            if (robtarget == name.toAnsi())
                text = value.toAnsi();
        return S_OK;
    }

    std::vector<std::pair<std::string, std::string>> robtargets{{"pHome", home}, {"pApproach", approach}};
    std::vector<std::pair<std::string, std::string>> written;
};

// Sets up a control with a table over two robtargets, pHome in row 0 and pApproach in row 1. Tests
// act on the table or call the control through its dispatch ids, then compare what FakeData was
// asked to write.
class RobtargetEditorControl : public testing::Test {
protected:
    RobtargetEditorControl()
    {
        // Qt needs an application object before a widget is made, so this comes first.
        ControlHost::application();
        EXPECT_TRUE(ControlHost::registerLibrary(library));
        m_control = ControlHost::create(progId);
        com::ComPtr<IControlWidget> widget;
        EXPECT_EQ(m_control->QueryInterface(com::interfaceId<IControlWidget>(), widget.putVoid()), S_OK);
        // The fixture owns the widget from here on. m_window is declared after m_control, so the
        // widget is destroyed before the control's pointer is released.
        m_window.reset(widget->widget(nullptr));
        // Null if the widget is no table; the first test asserts that it is one.
        m_table = qobject_cast<QTableWidget*>(m_window.get());
        EXPECT_EQ(com::ComObject<FakeData>::create(m_data), S_OK);
        // The table gets its rows from this call. A test that later changes robtargets behind it
        // must call Synchronize if the table is to show the change.
        ControlHost::call(*m_control, id::SetRobtargetData, {VARIANT(static_cast<IUnknown*>(static_cast<IData*>(m_data.get())))});
    }

    LONG state() { return ControlHost::get(*m_control, id::State).lVal(); }

    // Declared first, so it exists before the control is created and outlives it.
    platform::ScriptedPromptService m_prompts;
    com::ComPtr<IDispatch> m_control;
    std::unique_ptr<QWidget> m_window;
    QTableWidget* m_table = nullptr;
    com::ComPtr<com::ComObject<FakeData>> m_data;
};

TEST_F(RobtargetEditorControl, ShowsTheRobtargetsInTheColumnsTheHostSets)
{
    ASSERT_NE(m_table, nullptr);
    ASSERT_EQ(m_table->rowCount(), 2);
    EXPECT_EQ(m_table->item(1, 0)->text(), "pApproach");
    // Table column 0 holds the names, so the shown columns start at 1. Ext1 is the seventh column
    // shown and stands at 7.
    EXPECT_EQ(m_table->horizontalHeaderItem(7)->text(), "Ext1");
    EXPECT_EQ(m_table->item(0, 1)->text(), "800.000");

    ASSERT_EQ(ControlHost::put(*m_control, id::ColumnNames, {VARIANT(u"X|Y")}), S_OK);
    // The two top bits are columns 0 and 1; with the names that makes three table columns.
    ASSERT_EQ(ControlHost::put(*m_control, id::VisibleMask, {VARIANT(LONG(0xC0000000))}), S_OK);
    ASSERT_EQ(m_table->columnCount(), 3);
    EXPECT_EQ(m_table->horizontalHeaderItem(2)->text(), "Y");
    EXPECT_EQ(m_table->item(1, 2)->text(), "-600.000");

    // The rows go when the model stops and come back with Synchronize, without the data object
    // being set again.
    ControlHost::call(*m_control, id::ModelStopped);
    EXPECT_EQ(m_table->rowCount(), 0);
    ControlHost::call(*m_control, id::Synchronize);
    EXPECT_EQ(m_table->rowCount(), 2);
}

TEST_F(RobtargetEditorControl, AnEditedCellWritesItsRobtargetOnceAndTextThatIsNoNumberWritesNothing)
{
    // Setting the item's text stands in for typing: the control reacts to the change of the item.
    // Row 1, column 2 is Ty of pApproach.
    m_table->item(1, 2)->setText("-612.25");
    ASSERT_EQ(m_data->written.size(), 1u);
    EXPECT_EQ(m_data->written[0].first, "pApproach");
    EXPECT_EQ(m_data->written[0].second, "[[950,-612.25,1050],[1,0,0,0],[0,0,0,0],[100,9E9,9E9,9E9,9E9,9E9]]");
    // The cell is written again in its column's format, so the two typed decimals become three.
    EXPECT_EQ(m_table->item(1, 2)->text(), "-612.250");

    // The answer is queued beforehand, because the message appears while setText is still running.
    m_prompts.answerMessageBox(IDOK);
    m_table->item(0, 1)->setText("abc");
    // Still the one write from above, and the cell shows its old value again.
    EXPECT_EQ(m_data->written.size(), 1u);
    EXPECT_EQ(m_table->item(0, 1)->text(), "800.000");
}

TEST_F(RobtargetEditorControl, ReadOnlyWritesNothingAndOffersNothing)
{
    m_table->setCurrentCell(0, 1);
    m_table->item(0, 1)->setSelected(true);
    // The commands are on offer first, so the zero below is due to ReadOnly and not to a missing
    // selection.
    EXPECT_EQ(state() & (stateSetValues | stateOffset | stateClip), stateSetValues | stateOffset | stateClip);

    ASSERT_EQ(ControlHost::put(*m_control, id::ReadOnly, {VARIANT(true)}), S_OK);
    // The whole state is compared, so pasting must be off as well.
    EXPECT_EQ(state(), 0);
    // A change of the item itself must not get through either, not only the commands.
    m_table->item(0, 1)->setText("1");
    EXPECT_EQ(ControlHost::call(*m_control, id::SetValues).lVal(), statusNotDone);
    EXPECT_TRUE(m_data->written.empty());
}

TEST_F(RobtargetEditorControl, TheSelectionCommandsChangeEachSelectedRobtargetOnce)
{
    // Tx and Ty of both robtargets: four cells but two writes, since the changes to one robtarget
    // go out in a single SetValue.
    m_table->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);

    m_prompts.answerInputDialog("10");
    EXPECT_EQ(ControlHost::call(*m_control, id::Offset).lVal(), statusDone);
    ASSERT_EQ(m_data->written.size(), 2u);
    // 800 and -900 each gain 10; Tz was not selected and stays.
    EXPECT_EQ(m_data->written[0].second, "[[810,-890,1400],[0.707107,0.707107,0,0],[0,-1,0,1],[9E9,9E9,9E9,9E9,9E9,9E9]]");
    EXPECT_EQ(m_data->written[1].second, "[[960,-590,1050],[1,0,0,0],[0,0,0,0],[100,9E9,9E9,9E9,9E9,9E9]]");

    // The first answer is the lower limit and the second the upper one. 810 lies between and
    // stays, -890 and -590 rise to 0, and 960 falls to 900.
    m_prompts.answerInputDialog("0");
    m_prompts.answerInputDialog("900");
    EXPECT_EQ(ControlHost::call(*m_control, id::Clip).lVal(), statusDone);
    ASSERT_EQ(m_data->written.size(), 4u);
    EXPECT_EQ(m_data->written[2].second, "[[810,0,1400],[0.707107,0.707107,0,0],[0,-1,0,1],[9E9,9E9,9E9,9E9,9E9,9E9]]");
    EXPECT_EQ(m_data->written[3].second, "[[900,0,1050],[1,0,0,0],[0,0,0,0],[100,9E9,9E9,9E9,9E9,9E9]]");

    // The dialog ends without a text, so the command reports that nothing was done and the count
    // of writes stays at four.
    m_prompts.answerInputDialog(std::nullopt);
    EXPECT_EQ(ControlHost::call(*m_control, id::SetValues).lVal(), statusNotDone);
    EXPECT_EQ(m_data->written.size(), 4u);
}

TEST_F(RobtargetEditorControl, ACellRefusesWhatIsNoNumberTheLanguageHoldsAndSaysWhy)
{
    // Two refusals are told apart: text that cannot be read as a number, and a number that a num
    // cannot hold. "NaN" and "inf" belong to the second kind, and -4E38 shows that the limit
    // applies to the magnitude.
    const struct {
        const char* typed;
        const char* told;
    } cases[] = {
        {"abc", "\"abc\" is not a number: the cell keeps its value."},
        {"", "\"\" is not a number: the cell keeps its value."},
        {"NaN", "\"NaN\" is no number a num holds (a finite number of at most 3.40282E+38): the cell keeps its value."},
        {"inf", "\"inf\" is no number a num holds (a finite number of at most 3.40282E+38): the cell keeps its value."},
        {"1E300", "\"1E300\" is no number a num holds (a finite number of at most 3.40282E+38): the cell keeps its "
                  "value."},
        {"-4E38", "\"-4E38\" is no number a num holds (a finite number of at most 3.40282E+38): the cell keeps its "
                  "value."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_prompts.answerMessageBox(IDOK);
        m_table->item(0, 1)->setText(c.typed);
        // The refused text must not stay in the cell, or the table would differ from the program.
        EXPECT_EQ(m_table->item(0, 1)->text(), "800.000");
        ASSERT_FALSE(m_prompts.prompts().empty());
        EXPECT_EQ(m_prompts.prompts().back().text, c.told);
        EXPECT_EQ(m_prompts.prompts().back().caption, "Robtarget Editor");
    }
    // The same limit holds for a number entered in a command's dialog.
    m_prompts.answerInputDialog("1E300");
    m_table->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 1), true);
    EXPECT_EQ(ControlHost::call(*m_control, id::Offset).lVal(), statusNotDone);

    EXPECT_TRUE(m_data->written.empty());
}

// An undo or another view changes the robtarget behind the table: the change starts from the program's value.
TEST_F(RobtargetEditorControl, AChangeStartsFromTheProgramsValueNotTheTables)
{
    // Changed without Synchronize, so the table still shows 800.000 while the program holds 1000.
    m_data->robtargets[0].second = "[[1000,-900,1400],[0.707107,0.707107,0,0],[0,-1,0,1],[9E9,9E9,9E9,9E9,9E9,9E9]]";
    m_table->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 1), true);

    m_prompts.answerInputDialog("1");
    EXPECT_EQ(ControlHost::call(*m_control, id::Offset).lVal(), statusDone);

    ASSERT_EQ(m_data->written.size(), 1u);
    // 1001 and not 801: the offset was added to the value read from the data object.
    EXPECT_EQ(m_data->written[0].second,
              "[[1001,-900,1400],[0.707107,0.707107,0,0],[0,-1,0,1],[9E9,9E9,9E9,9E9,9E9,9E9]]");
    // The table catches up with the program's value after the write.
    EXPECT_EQ(m_table->item(0, 1)->text(), "1001.000");
}

// Seven robtargets p1 to p7 at Tz 100 to 700: room for a block and for cells outside it.
class RobtargetEditorPaste : public RobtargetEditorControl {
protected:
    // The base constructor has already filled the table with its two robtargets, so the list is
    // replaced and the table read again.
    RobtargetEditorPaste()
    {
        m_data->robtargets.clear();
        // The names run from 1 but the rows from 0: p1 is in row 0 and p7 in row 6.
        for (int point = 1; point <= 7; ++point)
            m_data->robtargets.emplace_back("p" + std::to_string(point), target(point * 100));
        ControlHost::call(*m_control, id::Synchronize);
    }

    static std::string target(int z)
    {
        return "[[800,-900," + std::to_string(z) + "],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]";
    }
    // The cells from (top, left) to (bottom, right) selected, the current cell at the last one, as a click and
    // a shift-click leave them.
    void select(int top, int left, int bottom, int right)
    {
        // The old selection must go first, as setRangeSelected adds to it.
        m_table->clearSelection();
        m_table->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
        // NoUpdate moves the current cell alone; without it the selection would shrink to that
        // cell.
        m_table->setCurrentCell(bottom, right, QItemSelectionModel::NoUpdate);
    }
    LONG paste(const QString& clipboard)
    {
        QApplication::clipboard()->setText(clipboard);
        return ControlHost::call(*m_control, id::Paste).lVal();
    }

    // Table column 3 is Tz, because the names take column 0.
    static constexpr int tz = 3;
};

// The block went from the last-clicked cell down, past the selection, and what passed the table's end was lost.
TEST_F(RobtargetEditorPaste, APasteOverASelectionWritesThoseCellsInOrderAndNoOther)
{
    ASSERT_EQ(m_table->rowCount(), 7);
    select(0, tz, 4, tz);
    // The current cell is the last one selected. Five rows from there would run to row 8, beyond
    // the table, so a paste that started from it would fail this test.
    ASSERT_EQ(m_table->currentRow(), 4);

    // The line break at the end must not count as a sixth row, or the block would not match the
    // five selected.
    EXPECT_EQ(paste("1400\n1050\n1000\n1000\n900\n"), statusDone);

    const std::vector<std::pair<std::string, std::string>> written = {
        {"p1", target(1400)}, {"p2", target(1050)}, {"p3", target(1000)}, {"p4", target(1000)}, {"p5", target(900)}};
    // Compares names, texts and order at once, and so also shows that p6 and p7 were not written.
    EXPECT_EQ(m_data->written, written);
    EXPECT_EQ(m_table->item(4, tz)->text(), "900.000");
    EXPECT_EQ(m_table->item(5, tz)->text(), "600.000");
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(RobtargetEditorPaste, FromOneSelectedCellTheBlockGoesDownAndRightWithinTheTable)
{
    select(5, 1, 5, 1);
    // The carriage return must not stick to the 2. The block ends in row 6, the table's last, so
    // this is also the tightest fit downwards.
    EXPECT_EQ(paste("1\t2\r\n3\t4"), statusDone);
    const std::vector<std::pair<std::string, std::string>> written = {
        {"p6", "[[1,2,600],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]"},
        {"p7", "[[3,4,700],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]"}};
    EXPECT_EQ(m_data->written, written);
}

TEST_F(RobtargetEditorPaste, AClipboardThatDoesNotFitTheSelectionIsRefusedWithItsReasonAndWritesNothing)
{
    const struct {
        const char* what;
        QTableWidgetSelectionRange selection;
        const char* clipboard;
        const char* told;
    } cases[] = {
        {"larger than the selection", {0, tz, 1, tz}, "1\n2\n3",
         "The clipboard holds 3 rows of 1 cell, the selection 2 rows of 1 cell: nothing is pasted. Select as many "
         "rows and cells as were copied, or one cell to paste from."},
        {"smaller than the selection", {0, tz, 4, tz}, "1\n2",
         "The clipboard holds 2 rows of 1 cell, the selection 5 rows of 1 cell: nothing is pasted. Select as many "
         "rows and cells as were copied, or one cell to paste from."},
        {"turned", {0, 1, 0, 3}, "1\n2\n3",
         "The clipboard holds 3 rows of 1 cell, the selection 1 row of 3 cells: nothing is pasted. Select as many "
         "rows and cells as were copied, or one cell to paste from."},
        {"past the table's end", {5, tz, 5, tz}, "1\n2\n3",
         "The clipboard holds 3 rows of 1 cell, more than the table has from the selected cell on: nothing is "
         "pasted."},
        {"past the table's last column", {0, 8, 0, 8}, "1\t2",
         "The clipboard holds 1 row of 2 cells, more than the table has from the selected cell on: nothing is "
         "pasted."},
        {"over the names", {0, 0, 1, 0}, "1\n2", "Only the values of robtargets can be pasted over: nothing is pasted."},
        {"no number", {0, tz, 1, tz}, "1\nabc", "\"abc\" is no number a num holds: nothing is pasted."},
        {"beyond a num", {0, tz, 1, tz}, "1\n1E39", "\"1E39\" is no number a num holds: nothing is pasted."},
        {"a page in a cell", {0, tz, 1, tz}, "1\n1234567890123456789012345678901234567890 and the rest of a page",
         "\"1234567890123456789012345678901234567890...\" is no number a num holds: nothing is pasted."},
        {"uneven lines", {0, tz, 1, tz}, "1\n2\t3",
         "The lines of the clipboard hold different numbers of cells: nothing is pasted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.selection.topRow(), c.selection.leftColumn(), c.selection.bottomRow(), c.selection.rightColumn());
        // Every case ends in a message, which needs its own answer before the paste begins.
        m_prompts.answerMessageBox(IDOK);
        EXPECT_EQ(paste(c.clipboard), statusNotDone);
        ASSERT_FALSE(m_prompts.prompts().empty());
        EXPECT_EQ(m_prompts.prompts().back().text, c.told);
        EXPECT_EQ(m_prompts.prompts().back().caption, "Robtarget Editor");
        // The log is shared by all cases, so a write in any of them shows here.
        EXPECT_TRUE(m_data->written.empty());
    }

    // Cells picked one by one that make no block.
    m_table->clearSelection();
    // Rows 0 and 2 bound three cells while two are selected. The count equals the clipboard's two
    // rows, so only the check for a gap can refuse this paste.
    m_table->item(0, tz)->setSelected(true);
    m_table->item(2, tz)->setSelected(true);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(paste("1\n2"), statusNotDone);
    EXPECT_EQ(m_prompts.prompts().back().text,
              "The clipboard holds 2 rows of 1 cell, the selection 2 cells that are no block: nothing is pasted. "
              "Select as many rows and cells as were copied, or one cell to paste from.");
    EXPECT_TRUE(m_data->written.empty());
}

} // namespace

} // namespace robtargeteditortest
