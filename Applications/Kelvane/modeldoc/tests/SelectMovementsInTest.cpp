// The Movements In list: natural order, a module's tick and its routines' ticks kept alike, and a tick that
// costs the same in a list of a hundred thousand routines as in a list of three.

#include "Applications/Kelvane/modeldoc/CDlgSelectMovementsIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kelvane::CDlgSelectMovementsIn;

// Drives the real dialog the way a user does and checks what its list shows and what it hands
// back. A test sets the dialog's fields, Open fills and shows it, ClickTick sends mouse clicks to
// the check boxes, and Listed and Ticked read the rows back in display order. Results are read
// from the dialog's fields only after accept has written them. The last test also puts a counting
// delegate and signal spies on the list, to bound the work done for one click.
class SelectMovementsIn : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // rather than locals of this function.
        static int argc = 1;
        static char name[] = "KelvaneModelDocumentTests";
        static char* argv[] = {name, nullptr};
        // A process may hold only one application object, so one that another suite has created is
        // used as it is.
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    // The dialog shown on the entries, as the document lists them: each module followed by its routines.
    void Open(std::vector<std::string> names, std::vector<std::string> preselected = {})
    {
        // The fields go in before OnInitDialog, which builds the rows and ticks from them and
        // leaves m_lstChecked empty until accept fills it.
        dialog.m_lstNames = std::move(names);
        dialog.m_lstChecked = std::move(preselected);
        dialog.OnInitDialog();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    std::vector<std::string> Listed() const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < dialog.m_list->count(); ++row)
            texts.push_back(dialog.m_list->item(row)->text().toStdString());
        return texts;
    }

    std::vector<std::string> Ticked() const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < dialog.m_list->count(); ++row) {
            if (dialog.m_list->item(row)->checkState() == Qt::Checked)
                texts.push_back(dialog.m_list->item(row)->text().toStdString());
        }
        return texts;
    }

    // A click into the entry's check box, as the user ticks it.
    void ClickTick(QListWidgetItem* item)
    {
        QListWidget& list = *dialog.m_list;
        // An entry scrolled out of view has a rectangle outside the viewport, and a click there
        // would not reach it.
        list.scrollToItem(item);
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = list.visualItemRect(item);
        // Without this feature the style reserves no room for a check box and gives no usable
        // rectangle for it.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        // Pending repaints are handled here, so a paint caused by this click is counted before the
        // helper returns.
        QApplication::processEvents();
    }

    void ClickTick(const std::string& entry)
    {
        // The whole text must match: "ROUTINE PaintDoor1" must not also find "ROUTINE
        // PaintDoor10". A missing or doubled entry fails the test instead of clicking some other
        // row.
        const QList<QListWidgetItem*> found = dialog.m_list->findItems(QString::fromStdString(entry), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry;
        ClickTick(found.front());
    }

    CDlgSelectMovementsIn dialog;
};

// Position gives ownership: a routine belongs to the nearest module before it, so DOORPATHS has
// two routines and MAINMOD one.
const std::vector<std::string> twoModules = {"MODULE  DOORPATHS", "ROUTINE PaintDoor0", "ROUTINE PaintDoor1",
                                             "MODULE  MAINMOD", "ROUTINE main"};

TEST_F(SelectMovementsIn, PresetEntriesAreTickedAndOkGivesTheTickedOnes)
{
    dialog.m_strCaption = "View Movements";
    dialog.m_strPrompt = "View movements in...";
    // R2 stands before any module and so has no owner, while M1 owns R1 and R3. "ROUTINE R" names
    // no entry and must tick nothing, although it is the beginning of three.
    Open({"ROUTINE R2", "MODULE  M1", "ROUTINE R1", "ROUTINE R3"}, {"ROUTINE R1", "ROUTINE R"});
    EXPECT_EQ(dialog.windowTitle(), "View Movements");
    EXPECT_EQ(dialog.m_prompt->text(), "View movements in...");
    EXPECT_TRUE(dialog.m_lstChecked.empty());
    EXPECT_FALSE(dialog.m_all->isChecked());
    EXPECT_EQ(Ticked(), (std::vector<std::string>{"ROUTINE R1"}));
    ClickTick("ROUTINE R2");
    dialog.accept();
    EXPECT_EQ(dialog.m_lstChecked, (std::vector<std::string>{"ROUTINE R1", "ROUTINE R2"}));
    EXPECT_EQ(dialog.m_bAllMovements, 0);
}

TEST_F(SelectMovementsIn, TheAllBoxFollowsTheTicksAndTicksEveryEntry)
{
    // The flag alone opens the dialog with everything ticked; no preselected names are needed.
    dialog.m_bAllMovements = 1;
    Open(twoModules);
    EXPECT_EQ(dialog.windowTitle(), "Select Movements");
    EXPECT_EQ(dialog.m_prompt->text(), "Select movements in ...");
    EXPECT_TRUE(dialog.m_all->isChecked());
    ClickTick("ROUTINE main");
    EXPECT_FALSE(dialog.m_all->isChecked());
    dialog.m_all->click();
    EXPECT_EQ(Ticked(), Listed());
    // The first click unticks main and its module, the second ticks both again, and the All box
    // must come back without being clicked itself.
    ClickTick("ROUTINE main");
    ClickTick("ROUTINE main");
    EXPECT_TRUE(dialog.m_all->isChecked());
    dialog.accept();
    EXPECT_EQ(dialog.m_lstChecked.size(), twoModules.size());
    EXPECT_EQ(dialog.m_bAllMovements, 1);
}

TEST_F(SelectMovementsIn, EntriesAreListedInNaturalOrder)
{
    // Digits compare as numbers, so PaintDoor2 comes before PaintDoor10, which plain text order
    // would reverse. Case counts too: ignoring it would put Door2 before DOORPATHS, since a digit
    // sorts before a letter.
    Open({"MODULE  DOORPATHS", "ROUTINE PaintDoor10", "ROUTINE PaintDoor1", "ROUTINE PaintDoor0",
          "ROUTINE PaintDoor2", "MODULE  Door2", "ROUTINE PaintDoor100", "MODULE  Door10", "ROUTINE A"});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"MODULE  DOORPATHS", "MODULE  Door2", "MODULE  Door10",
                                                  "ROUTINE A", "ROUTINE PaintDoor0", "ROUTINE PaintDoor1",
                                                  "ROUTINE PaintDoor2", "ROUTINE PaintDoor10",
                                                  "ROUTINE PaintDoor100"}));
}

// What the list shows ticked is what the caller gets: a ticked module never stands beside unticked routines
// of its own that it would silently overrule.
TEST_F(SelectMovementsIn, AModuleAndItsRoutinesAreTickedAlike)
{
    // The steps build on each other in one open dialog, so their order matters. Unticking
    // PaintDoor0 clears the module but leaves PaintDoor1, and ticking it again completes the set
    // and brings the module back.
    Open(twoModules);
    const struct {
        const char* click;
        std::vector<std::string> ticked;
    } steps[] = {
        {"MODULE  DOORPATHS", {"MODULE  DOORPATHS", "ROUTINE PaintDoor0", "ROUTINE PaintDoor1"}},
        {"ROUTINE PaintDoor0", {"ROUTINE PaintDoor1"}},
        {"ROUTINE PaintDoor0", {"MODULE  DOORPATHS", "ROUTINE PaintDoor0", "ROUTINE PaintDoor1"}},
        {"MODULE  DOORPATHS", {}},
        {"ROUTINE main", {"MODULE  MAINMOD", "ROUTINE main"}},
        {"MODULE  MAINMOD", {}},
    };
    for (const auto& step : steps) {
        ClickTick(step.click);
        EXPECT_EQ(Ticked(), step.ticked) << "after a click on " << step.click;
    }
}

TEST_F(SelectMovementsIn, ThePresetTicksOpenWithModulesAndRoutinesAlike)
{
    // A preselected module pulls in all its routines, a full set of routines pulls in its module,
    // and a partial set stays as given.
    const struct {
        std::vector<std::string> preselected;
        std::vector<std::string> ticked;
    } cases[] = {
        {{"MODULE  DOORPATHS", "ROUTINE PaintDoor0"},
         {"MODULE  DOORPATHS", "ROUTINE PaintDoor0", "ROUTINE PaintDoor1"}},
        {{"ROUTINE PaintDoor0", "ROUTINE PaintDoor1"},
         {"MODULE  DOORPATHS", "ROUTINE PaintDoor0", "ROUTINE PaintDoor1"}},
        {{"ROUTINE PaintDoor1"}, {"ROUTINE PaintDoor1"}},
    };
    for (const auto& c : cases) {
        // The same dialog is opened again for each case, so rows and ticks of the case before must
        // be gone; the last case would otherwise show too many.
        Open(twoModules, c.preselected);
        EXPECT_EQ(Ticked(), c.ticked) << "preselected " << c.preselected.front();
        EXPECT_FALSE(dialog.m_all->isChecked());
    }
}

// Counts the entries the list measures and paints.
class CountingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++painted;
        QStyledItemDelegate::paint(painter, option, index);
    }
    // The counters are mutable because the overridden methods are const.
    mutable int measured = 0;
    mutable int painted = 0;
};

// A tick changes its entry and its module's and looks at no other: the list neither measures nor reorders its
// hundred thousand entries for it, and paints no more than it shows.
TEST_F(SelectMovementsIn, ATickAmongAHundredThousandRoutinesTouchesItsOwnEntriesOnly)
{
    constexpr int routineCount = 100000;
    std::vector<std::string> names = {"MODULE  MAINMOD", "ROUTINE main", "MODULE  DOORPATHS"};
    for (int number = 0; number < routineCount; ++number)
        names.push_back("ROUTINE PaintDoor" + std::to_string(number));
    dialog.m_bAllMovements = 1;
    Open(names);
    // The list does not take ownership of a delegate set on it; as its child, the delegate is
    // deleted with it.
    auto* delegate = new CountingDelegate(dialog.m_list);
    dialog.m_list->setItemDelegate(delegate);
    QApplication::processEvents();
    const int rowHeight = dialog.m_list->visualItemRect(dialog.m_list->item(0)).height();
    // The two extra rows allow for one cut off at the top and one at the bottom.
    const int shownRows = dialog.m_list->viewport()->height() / rowHeight + 2;

    // The spies store signal arguments as variants, so these types are registered before the spies
    // are made.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    QSignalSpy changed(dialog.m_list->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reordered(dialog.m_list->model(), &QAbstractItemModel::layoutChanged);
    // Everything starts ticked: PaintDoor5 is unticked and ticked again, then the last routine is
    // unticked after a scroll to the end. Each click changes the routine and DOORPATHS, hence at
    // most two changes.
    for (const char* routine : {"ROUTINE PaintDoor5", "ROUTINE PaintDoor5", "ROUTINE PaintDoor99999"}) {
        SCOPED_TRACE(routine);
        delegate->measured = delegate->painted = 0;
        changed.clear();
        ClickTick(routine);
        EXPECT_LE(changed.size(), 2);
        // This spy is not cleared between clicks, so it covers the whole loop.
        EXPECT_EQ(reordered.size(), 0);
        EXPECT_LE(delegate->measured, shownRows);
        // Room for two full repaints, such as one for the scroll and one for the tick.
        EXPECT_LE(delegate->painted, 2 * shownRows);
    }
    EXPECT_FALSE(dialog.m_all->isChecked());
    // DOORPATHS sorts ahead of MAINMOD, so row 0 is the module that lost its tick with
    // PaintDoor99999.
    EXPECT_EQ(dialog.m_list->item(1)->text(), "MODULE  MAINMOD");
    EXPECT_EQ(dialog.m_list->item(0)->checkState(), Qt::Unchecked);
}

} // namespace
