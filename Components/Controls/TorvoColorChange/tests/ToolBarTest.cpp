// The tool bar of the control created by its ProgID: the grid field's steps, the grid written when a routine is
// shown, the two mode buttons, and the chart below. KELVANE_PICTURE_FOLDER, when set, receives a picture.

#include "ControlFixture.h"
#include "Platform/Testing/BuildFolders.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/IControlWidget.h"
#include "Shared/Testing/TranslatedModuleCopy.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace colorchangecontroltest {

namespace {

using TORVOCOLORCHANGELib::_DTorvoColorChange;

// Tests copy their files from here into m_folder and open the copies.
const std::filesystem::path toolBarDataFolder = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

// The fixture puts a freshly created control into m_parent for each test. The tests reach the
// control's widgets by object name, so renaming one in the control breaks the lookups here.
class ToolBar : public ControlFixture {
protected:
    void SetUp() override
    {
        m_parent.resize(900, 300);
        // A fatal failure here or below keeps the test body from running, so the tests can use
        // m_grid without checking it.
        ASSERT_NE(registeredControlWindow(m_registered, m_parent), nullptr);
        m_grid = m_parent.findChild<QSpinBox*>("Grid");
        ASSERT_NE(m_grid, nullptr);
    }
    // Members are destroyed in reverse order, which would take m_parent and its widgets away
    // before m_registered. Resetting here drops the control's reference while its parent window
    // still exists.
    void TearDown() override { m_registered.reset(); }

    QPushButton* button(const char* name) { return m_parent.findChild<QPushButton*>(name); }
    // One arrow key press is one step. The start value is set anew on each call, so no case
    // depends on where the one before it ended.
    int spunFrom(int value, Qt::Key arrow)
    {
        m_grid->setValue(value);
        QTest::keyClick(m_grid, arrow);
        return m_grid->value();
    }

    com::ComPtr<_DTorvoColorChange> m_registered;
    QWidget m_parent;
    QSpinBox* m_grid = nullptr;
};

TEST_F(ToolBar, TheGridStepGrowsWithTheGrid)
{
    struct Case {
        int from;
        Qt::Key arrow;
        int to;
    };
    // The step is 10 below 50, 50 up to 500, 100 up to 1000 and 500 above that. At a boundary the
    // direction picks the step: 500 goes up by 100 to 600 but down by 50 to 450. The ends hold: 10
    // does not go lower and 5000 does not go higher.
    const Case cases[] = {
        {500, Qt::Key_Up, 600},   {500, Qt::Key_Down, 450}, {50, Qt::Key_Down, 40},  {50, Qt::Key_Up, 100},
        {1000, Qt::Key_Down, 900}, {1000, Qt::Key_Up, 1500}, {10, Qt::Key_Down, 10},  {5000, Qt::Key_Up, 5000},
        {40, Qt::Key_Up, 50},     {450, Qt::Key_Up, 500},   {1500, Qt::Key_Down, 1000},
    };
    for (const Case& test : cases) {
        const char* direction = test.arrow == Qt::Key_Up ? " up" : " down";
        EXPECT_EQ(spunFrom(test.from, test.arrow), test.to) << test.from << direction;
    }
    // Page Up makes ten single steps, and the step size has to be worked out again for each. Five
    // steps of 100 reach 1000 and five of 500 reach 3500; ten steps of the size valid at 500 would
    // end at 1500.
    m_grid->setValue(500);
    QTest::keyClick(m_grid, Qt::Key_PageUp);
    EXPECT_EQ(m_grid->value(), 3500) << "ten steps up from 500: 600 .. 1000, 1500 .. 3500";
}

TEST_F(ToolBar, EveryControlTellsWhatItDoesInItsTip)
{
    const struct {
        const char* control;
        const char* tip;
    } cases[] = {
        {"Snap2Grid", "Snap to grid"},
        {"ShowGrid", "Display/ hide grid"},
        {"EditMode", "Switches to edit mode"},
        {"SelectionMode", "Switches to selection mode"},
        {"NewSequence", "Creates a new color change sequence"},
        {"WaitBeforeExit", "Wait until the last signal was set before quitting the routine"},
        {"Routine", "Selects a color change sequence for editing"},
        {"Grid", "Sets the scale of the view"},
        {"ShowAlias", "Display alias names instead of IO names."},
    };
    // The lookup goes through QWidget, so buttons, check boxes and the spin box share one table. A
    // missing name stops the test, because the tip is read through the pointer.
    for (const auto& c : cases) {
        const QWidget* control = m_parent.findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(control->toolTip().toStdString(), c.tip) << c.control;
    }
}

// The control registered from a copy with one language's translation beside it and created under that
// language's locale: the tool bar's labels and tips speak that language.
class ToolBarLanguage : public ControlFixture {};

TEST_F(ToolBarLanguage, TheLabelsAndTipsAreInTheLocalesLanguage)
{
    const testing_support::LanguageCase cases[] = {
        {"deu", "de_DE.UTF-8", "Routine:|Raster:|ms|Am Raster ausrichten|Vor dem Verlassen warten"},
        {"fra", "fr_FR.UTF-8", "Routine :|Grille :|ms|Aligner sur la grille|Attendre avant de quitter"},
        {"jpn", "ja_JP.UTF-8",
         "\u30EB\u30FC\u30C1\u30F3:|\u30B0\u30EA\u30C3\u30C9:|ms|\u30B0\u30EA\u30C3\u30C9\u306B\u5408\u308F"
         "\u305B\u308B|\u7D42\u4E86\u524D\u306B\u5F85\u6A5F"},
        {"chs", "zh_CN.UTF-8",
         "\u4F8B\u7A0B:|\u7F51\u683C:|ms|\u5BF9\u9F50\u7F51\u683C|\u9000\u51FA\u524D\u7B49\u5F85"},
        {"cht", "zh_TW.UTF-8",
         "\u5E38\u5F0F:|\u683C\u7DDA:|ms|\u5C0D\u9F4A\u683C\u7DDA|\u7D50\u675F\u524D\u7B49\u5F85"},
        {"eng", "en_US.UTF-8", "Routine:|Grid:|ms|Snap to grid|Wait before exit"},
    };
    for (const auto& c : cases) {
        // Declared first in the loop body, the copy is destroyed last, after the control created
        // from it has been released.
        const testing_support::TranslatedModuleCopy copy("libTorvoColorChange.so", c.code, c.locale);
        ASSERT_TRUE(copy.registered()) << c.code;
        com::ComPtr<_DTorvoColorChange> control;
        com::ComPtr<IControlWidget> host;
        ASSERT_EQ(com::InstanceCreation::create(TORVOCOLORCHANGELib::progId, control), S_OK);
        ASSERT_EQ(control.queryInterface(host), S_OK);
        // Being declared after control and host, the parent goes first at the end of each round
        // and takes its child widgets along while the control is still referenced.
        QWidget parent;
        ASSERT_NE(host->widget(&parent), nullptr);
        // The order of the collected texts has to match the expected string: the labels as
        // findChildren returns them, then the tip of Snap2Grid, then the text of WaitBeforeExit.
        // An additional label in the bar would also change the result.
        QStringList shown;
        for (const QLabel* label : parent.findChildren<QLabel*>())
            shown << label->text();
        shown << parent.findChild<QPushButton*>("Snap2Grid")->toolTip()
              << parent.findChild<QCheckBox*>("WaitBeforeExit")->text();
        EXPECT_EQ(shown.join('|').toStdString(), c.shown) << c.code;
    }
}

TEST_F(ToolBar, TheGridReadsFiveHundredUntilARoutineIsShown)
{
    EXPECT_EQ(m_grid->text(), "500");
    // A digit is sent as a user would type it; the text staying at 500 shows that the field takes
    // no keyboard text, although the arrow keys do change it.
    QTest::keyClicks(m_grid, "7");
    EXPECT_EQ(m_grid->text(), "500") << "the field cannot be typed into";
    // The routine and cc.cfg are put side by side in the same folder before the routine is opened.
    std::filesystem::copy_file(toolBarDataFolder / "two_sequences_bound_to_cc.prg", m_folder.file("blue.prg"));
    std::filesystem::copy_file(toolBarDataFolder / "cc.cfg", m_folder.file("cc.cfg"));
    LONG result = 0;
    ASSERT_EQ(m_registered->Open(path("blue.prg"), &result), S_OK);
    ASSERT_EQ(result, 1);
    // Opening the routine has replaced the initial 500 by 50, with no call here that sets the
    // grid.
    EXPECT_EQ(m_grid->text(), "50");
}

TEST_F(ToolBar, ExactlyOneModeButtonIsCheckedAfterEveryClick)
{
    QPushButton* editMode = button("EditMode");
    QPushButton* selectionMode = button("SelectionMode");
    ASSERT_NE(editMode, nullptr);
    ASSERT_NE(selectionMode, nullptr);
    EXPECT_TRUE(editMode->isChecked());
    EXPECT_FALSE(selectionMode->isChecked());
    // The list repeats buttons on purpose. Clicking a button that is already checked must leave it
    // checked, which a plain checkable button would not do.
    QPushButton* const clicks[] = {editMode, selectionMode, selectionMode, editMode, editMode, selectionMode};
    for (QPushButton* clicked : clicks) {
        QTest::mouseClick(clicked, Qt::LeftButton);
        EXPECT_TRUE(clicked->isChecked()) << clicked->objectName().toStdString();
        // Two unequal states mean that one button is checked and the other is not, so both-on and
        // both-off fail alike.
        EXPECT_NE(editMode->isChecked(), selectionMode->isChecked()) << clicked->objectName().toStdString();
    }
}

// Three signals from the routine alone: the chart under the tool bar shows their cells.
TEST_F(ToolBar, AThreeSignalSequenceIsDrawnUnderTheToolBar)
{
    // The last argument of each instruction is the time since the previous one. The sums are 0.2,
    // 0.5, 1.0, 1.5 and 2.0 s, so doA goes on at 0.2 s and off at 1.5 s.
    m_folder.write("three.prg", "MODULE T\r\n  PROC main()\r\n"
                                "    SetTMSignal \"doA\",1,0.2;\r\n    SetTMSignal \"doB\",1,0.3;\r\n"
                                "    SetTMSignal \"aoC\",5,0.5;\r\n    SetTMSignal \"doA\",0,0.5;\r\n"
                                "    SetTMSignal \"doB\",0,0.5;\r\n  ENDPROC\r\nENDMODULE");
    LONG result = 0;
    ASSERT_EQ(m_registered->Open(path("three.prg"), &result), S_OK);
    ASSERT_EQ(result, 1);
    m_parent.show();
    QWidget* chart = m_parent.findChild<QWidget*>("IO Diagram");
    ASSERT_NE(chart, nullptr);
    const QImage shown = chart->grab().toImage();
    // Boxes of 20 pixels, 50 ms a column: doA is set from 0.2 s (column 4) to 1.5 s.
    EXPECT_EQ(shown.pixelColor(20 * 6 + 10, 10), QColor(Qt::black));
    // The sampled points are box centres in the top row. x = 130 lies in column 6, 300 to 350 ms,
    // where doA is set; x = 30 lies in column 1, 50 to 100 ms, before it is set.
    EXPECT_EQ(shown.pixelColor(20 * 1 + 10, 10), QColor(192, 192, 192));
    if (const char* folder = std::getenv("KELVANE_PICTURE_FOLDER"))
        m_parent.grab().save(QString(folder) + "/ThreeSignals.png");
}

// The host's view leaves its background unpainted: what the bar does not paint shows the window below.
TEST_F(ToolBar, TheBarPaintsItsBackgroundBesideItsControls)
{
    m_parent.show();
    QWidget* bar = m_parent.findChild<QWidget*>("ToolBar");
    ASSERT_NE(bar, nullptr);
    // The bar must be wider than its minimum, so that there is room beside the controls for the
    // sampled point.
    ASSERT_GT(bar->width(), bar->minimumWidth());
    QImage picture(bar->size(), QImage::Format_RGB32);
    const QColor below(Qt::magenta);
    picture.fill(below);
    // DrawWindowBackground is left out, so Qt does not fill the background on its own. A pixel the
    // bar does not paint itself stays magenta.
    bar->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    const QPoint besideTheControls(bar->width() - 2, bar->height() - 2);
    EXPECT_EQ(picture.pixelColor(besideTheControls), bar->palette().color(QPalette::Window));
}

} // namespace

} // namespace colorchangecontroltest
