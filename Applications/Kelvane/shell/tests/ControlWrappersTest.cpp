/*
 * Checks the wrapper classes through which the shell uses its registered controls. Apart from the
 * case of a missing registration, a test first registers the libraries, then calls Create with the
 * host widget and the rectangle, and then talks to the control through the wrapper. The order
 * matters, since Create looks the control up in the registration store and the later calls need a
 * created control. The expected values are mostly the controls' own answers, so they show that
 * arguments and results pass through the wrapper unchanged.
 */
#include "Applications/Kelvane/shell/CCellgrid.h"
#include "Applications/Kelvane/shell/CTorvoBrushEditor.h"
#include "Applications/Kelvane/shell/CTorvoCoatix.h"
#include "Applications/Kelvane/shell/CTorvoColorChange.h"
#include "Applications/Kelvane/shell/CTorvoRobtargetEditor.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"

#include "Platform/Testing/ComponentRegistration.h"

namespace kelvanetest {

namespace {

// The wrappers over controls registered, or not, in the test's own store.
class ControlWrappers : public ShellFixture {
protected:
    // A failed registration is recorded without ending the test; the ASSERT on Create that follows
    // does that.
    static void registerLibrary(const char* library)
    {
        EXPECT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                  0);
    }

    // The host belongs to the fixture and the wrappers are locals of the test bodies, so a wrapper
    // is gone before the parent of its window is.
    QWidget m_host;
    const QRect m_rect{0, 0, 190, 180};
};

TEST_F(ControlWrappers, AnUnregisteredProcessWindowFailsWithoutAMessage)
{
    kelvane::CTorvoCoatix control;
    EXPECT_FALSE(control.Create({}, {}, true, m_rect, &m_host, 2073));
    EXPECT_EQ(control.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(ControlWrappers, TheProcessWindowIsFoundByItsProgId)
{
    registerLibrary("libTorvoCoatix.so");
    kelvane::CTorvoCoatix control;
    ASSERT_TRUE(control.Create({}, {}, true, m_rect, &m_host, 2073));
    EXPECT_EQ(control.GetSafeHwnd()->parentWidget(), &m_host);
    EXPECT_EQ(control.GetSafeHwnd()->geometry(), m_rect);
    EXPECT_NO_THROW(control.SetInstruction(nullptr));
}

TEST_F(ControlWrappers, GetBrushValuesHandsBackTheControlsText)
{
    registerLibrary("libTorvoBrushEditor.so");
    registerLibrary("libTorvoEditorSimulator.so");
    kelvane::CTorvoBrushEditor control;
    ASSERT_TRUE(control.Create({}, {}, false, m_rect, &m_host, 237));
    // No brush data has been loaded, so the indices point at nothing; the control reports this as
    // text in the return value.
    EXPECT_EQ(control.GetBrushValues(1, 1), "out of range");
}

TEST_F(ControlWrappers, CanUndoRedoFillsBothValues)
{
    for (const char* library :
         {"libTorvoColorChange.so", "libTorvoEditorSimulator.so", "libTorvoEditor.so", "libTorvoColorChangeConfig.so"})
        registerLibrary(library);
    kelvane::CTorvoColorChange control;
    ASSERT_TRUE(control.Create({}, {}, false, m_rect, &m_host, 256));
    // Both start at 7, which is not an expected answer, so the zeros below prove that the call
    // wrote each of them.
    SHORT canUndo = 7;
    SHORT canRedo = 7;
    control.CanUndoRedo(canUndo, canRedo);
    EXPECT_EQ(canUndo, 0);
    EXPECT_EQ(canRedo, 0);
}

TEST_F(ControlWrappers, TheGridTakesALineAndHandsBackItsText)
{
    registerLibrary("libCellgrid.so");
    kelvane::CCellgrid grid;
    ASSERT_TRUE(grid.Create({}, {}, false, m_rect, &m_host, 1069));
    const QString line = "CONST num nTable{2,2}:=[[1,2],[3,4]];";
    EXPECT_EQ(grid.SetLineString(line), 0);
    EXPECT_EQ(grid.GetLineString(), line);
    // Taking over a line is not itself a step that can be undone.
    EXPECT_EQ(grid.CanUndo(), 0);
    grid.OffsetSelection(1.5, 0);
}

TEST_F(ControlWrappers, TheRobtargetEditorTakesItsColumnsAndAnswersItsState)
{
    registerLibrary("libTorvoRobtargetEditor.so");
    kelvane::CTorvoRobtargetEditor editor;
    ASSERT_TRUE(editor.Create({}, {}, false, m_rect, &m_host, 0));
    EXPECT_NO_THROW(editor.SetColumnNames("A|B"));
    EXPECT_NO_THROW(editor.SetColumnFormats(".1f"));
    // Bit 31 stands for the first column, so the two highest bits show the columns A and B named
    // above.
    EXPECT_NO_THROW(editor.SetVisibleMask(LONG(0xC0000000)));
    EXPECT_NO_THROW(editor.SetMachineMask(0));
    EXPECT_NO_THROW(editor.SetReadOnly(true));
    EXPECT_EQ(editor.GetState(), 0);
    // A missing target is answered with the code 1 and not with an exception.
    EXPECT_EQ(editor.SetRobtargetData(nullptr), 1);
}

} // namespace

} // namespace kelvanetest
