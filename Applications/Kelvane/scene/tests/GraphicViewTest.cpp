#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTranslation.h>

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvanetest {

namespace {

const std::filesystem::path testData = KELVANE_TEST_DATA;
constexpr int secondMoveLLine = 5;

class KelvaneGraphicWindow : public ShellFixture {
protected:
    void SetUp() override { registerComponents(); }

    // Kelvane on a copy of the program with a graphic window open on it.
    kelvane::CLomarGraphicView& OpenOn(const std::string& fixture, const std::vector<std::string>& options = {})
    {
        const std::string program = writeFile(fixture);
        std::filesystem::copy_file(testData / fixture, program, std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> arguments = options;
        arguments.push_back(program);
        EXPECT_TRUE(initInstance(arguments));
        m_document = dynamic_cast<kelvane::CKelvaneDoc*>(m_app->mainFrame()->GetActiveDocument());
        m_textFrame = m_app->mainFrame()->MDIGetActive();
        m_graphicFrame = m_app->OpenGraphicWindow(*m_document);
        auto& view = dynamic_cast<kelvane::CLomarGraphicView&>(*m_graphicFrame->GetActiveView());
        Render(view);
        return view;
    }

    static void Render(kelvane::CLomarGraphicView& view)
    {
        processEvents();
        view.IvfGetViewer()->render();
        processEvents();
    }

    // A pointer move, then a left click, at a window point (counted from the bottom left).
    static void ClickAt(kelvane::CLomarGraphicView& view, SbVec2s point)
    {
        QWidget* widget = view.IvfGetRenderWidget();
        const QPoint at(point[0], widget->height() - 1 - point[1]);
        QTest::mouseMove(widget, at);
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
        processEvents();
    }

    // A cube under the node, where the scene draws nothing else.
    static void AddCubeAt(SoGroup* parent, const SbVec3f& place)
    {
        auto* separator = new SoSeparator;
        auto* translation = new SoTranslation;
        translation->translation = place;
        auto* cube = new SoCube;
        cube->width = cube->height = cube->depth = 0.1f;
        separator->addChild(translation);
        separator->addChild(cube);
        parent->addChild(separator);
    }

    // Whether a pick at the window point hits a node of that name, so that a click there lands on it.
    static bool PickHits(kelvane::CLomarGraphicView& view, SbVec2s point, const char* name)
    {
        SoRayPickAction pick(view.IvfGetViewer()->getViewportRegion());
        pick.setPoint(point);
        pick.setRadius(2);
        pick.apply(view.IvfGetViewer()->getSceneManager()->getSceneGraph());
        const SoPickedPoint* picked = pick.getPickedPoint();
        if (picked == nullptr)
            return false;
        const SoPath* path = picked->getPath();
        for (int index = 0; index < path->getLength(); ++index)
            if (path->getNode(index)->getName() == name)
                return true;
        return false;
    }

    kelvane::CKelvaneDoc* m_document = nullptr;
    platform::app::CMDIChildWnd* m_textFrame = nullptr;
    platform::app::CMDIChildWnd* m_graphicFrame = nullptr;
};

TEST_F(KelvaneGraphicWindow, AClickOnTheSecondMoveLsTargetSelectsItsLineInTheTextView)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");

    ClickAt(view, view.WorldToWindow(SbVec3f(0.5f, 0, 0)));

    ASSERT_EQ(m_document->GetSelectionCount(), 1);
    EXPECT_EQ(*m_document->GetSelectionAt(0), kelvane::CSelection("M", "main", 1, 0));
    const kelvane::TextRange selected = m_document->GetTextpane().GetSelection();
    EXPECT_EQ(selected.startLine, secondMoveLLine);
    EXPECT_EQ(selected.endLine, secondMoveLLine + 1);
}

TEST_F(KelvaneGraphicWindow, AClickOnAWorkpieceAColourChangeMarkerOrNothingSelectsNothing)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    m_document->GetWorkpieceSwitch()->whichChild = SO_SWITCH_ALL;
    AddCubeAt(static_cast<SoGroup*>(m_document->GetWorkpieceSwitch()->getChild(0)), SbVec3f(0.25f, 0.3f, 0));
    AddCubeAt(m_document->GetColorChangeNode("CCStart"), SbVec3f(0.25f, -0.3f, 0));
    Render(view);
    const struct {
        const char* label;
        SbVec3f place;
        const char* hitNode;
    } cases[] = {{"workpiece", {0.25f, 0.3f, 0}, "Workpiece"}, {"colour-change marker", {0.25f, -0.3f, 0}, "CCStart"},
                 {"empty space", {0.25f, 0.15f, 0}, nullptr}};

    for (const auto& clicked : cases) {
        const SbVec2s point = view.WorldToWindow(clicked.place);
        if (clicked.hitNode != nullptr)
            EXPECT_TRUE(PickHits(view, point, clicked.hitNode)) << clicked.label;
        ClickAt(view, point);
        EXPECT_EQ(m_document->GetSelectionCount(), 0) << clicked.label;
    }
}

TEST_F(KelvaneGraphicWindow, InAReadOnlyDocumentAClickSelectsNothing)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg", {"/R"});
    ASSERT_TRUE(m_app->IsReadOnly(true));

    ClickAt(view, view.WorldToWindow(SbVec3f(0.5f, 0, 0)));

    EXPECT_EQ(m_document->GetSelectionCount(), 0);
}

TEST_F(KelvaneGraphicWindow, WhileTheGraphicWindowIsOpenTheTextFrameDoesNotClose)
{
    OpenOn("two_movel.prg");

    m_textFrame->close();
    processEvents();

    EXPECT_TRUE(m_textFrame->isVisible());
    const std::string messages =
        m_app->mainFrame()->outputWindow().messagesTab().toPlainText().toStdString();
    EXPECT_NE(messages.find(m_document->GetPathName() +
                            " : Not able to close the edit window while the graphic window is open."),
              std::string::npos)
        << messages;
}

} // namespace

} // namespace kelvanetest
