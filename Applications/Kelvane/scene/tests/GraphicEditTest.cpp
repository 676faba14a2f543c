#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <Inventor/nodes/SoSwitch.h>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

constexpr UINT pathCreationCommand = 32891;
constexpr int firstMoveLLine = 4;
constexpr int secondMoveLLine = 5;

class GraphicEdit : public KelvaneGraphicWindow {
protected:
    kelvane::CLomarGraphicView& OpenWithWorkpiece()
    {
        kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
        m_document->GetWorkpieceSwitch()->whichChild = SO_SWITCH_ALL;
        AddCubeAt(static_cast<SoGroup*>(m_document->GetWorkpieceSwitch()->getChild(0)), SbVec3f(0.25f, 0.3f, 0));
        Render(view);
        return view;
    }
    std::string Line(int line) const { return m_document->GetLine(line); }
};

TEST_F(GraphicEdit, AWorkpieceClickCreatesAMovementOnlyWhileThePathCreationWindowIsOpen)
{
    kelvane::CLomarGraphicView& view = OpenWithWorkpiece();
    const SbVec2s workpiece = view.WorldToWindow(SbVec3f(0.25f, 0.3f, 0));
    m_document->SelectLine(firstMoveLLine, 3, 0);
    ASSERT_EQ(m_document->GetSelectionCount(), 1);
    const int lines = m_document->GetLineCount();

    ClickAt(view, workpiece);
    EXPECT_EQ(m_document->GetLineCount(), lines) << "a normal pick";

    view.routeCommand(pathCreationCommand);
    ASSERT_TRUE(view.IsPathCreationOpen());
    ClickAt(view, view.WorldToWindow(SbVec3f(0.25f, 0.15f, 0)));
    EXPECT_EQ(m_document->GetLineCount(), lines) << "beside the workpiece";

    ASSERT_EQ(m_document->GetSelectionCount(), 1);
    ClickAt(view, workpiece);
    ASSERT_EQ(m_document->GetLineCount(), lines + 2);
    EXPECT_NE(Line(1).find("robtarget"), std::string::npos) << Line(1);
    EXPECT_EQ(Line(firstMoveLLine + 2).rfind("    PaintL ", 0), 0u) << Line(firstMoveLLine + 2);
    EXPECT_NE(Line(firstMoveLLine + 2).find(",v100,z10,tool0;"), std::string::npos) << Line(firstMoveLLine + 2);
    view.routeCommand(pathCreationCommand);
    EXPECT_FALSE(view.IsPathCreationOpen());
}

TEST_F(GraphicEdit, DraggingASelectedTargetMovesItAndWritesItsDeclarationOnRelease)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const SbVec2s target = view.WorldToWindow(SbVec3f(0.5f, 0, 0));
    m_document->SelectLine(secondMoveLLine, 3, 0);
    MoveTo(view, target);
    ASSERT_EQ(view.GetPickKind(), 1);
    QWidget* widget = view.IvfGetRenderWidget();
    const SbVec2s further = view.WorldToWindow(SbVec3f(0.7f, 0, 0));

    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, WidgetPoint(view, target));
    processEvents();
    EXPECT_EQ(view.GetPickKind(), -1);
    MoveTo(view, further);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, WidgetPoint(view, further));
    processEvents();

    EXPECT_EQ(view.GetPickKind(), 1);
    const kelvane::CLomarRobtarget moved =
        m_document->GetProgram().GetRoutineMoveAt("main", 1)->GetToPointInWorld(m_document->GetProgram());
    EXPECT_NEAR(kelvane::LomarTargetMatrix::Position(moved).GetX(), 700, 4);
    EXPECT_EQ(Line(2).find("[[500,"), std::string::npos) << Line(2);
}

} // namespace

} // namespace kelvanetest
