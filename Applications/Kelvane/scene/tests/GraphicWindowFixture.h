#pragma once
// Kelvane on a copy of a test program with a graphic window open on it, with clicks into the window.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneGroup.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/Testing/BuildFolders.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <QAction>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace kelvanetest {

inline const std::filesystem::path testData = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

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

    // The program with its event markers shown.
    kelvane::CLomarGraphicView& OpenWithEvents(const std::string& fixture = "paint_events.prg")
    {
        kelvane::CLomarGraphicView& view = OpenOn(fixture);
        if ((m_document->m_nDisplayFlags & kelvane::SceneDisplayFlags::kTriggers) == 0)
            view.routeCommand(kelvane::ID_DISPLAY_TRIGGERS);
        Render(view);
        return view;
    }

    // Where the window shows the marker of a movement's event slot (the only movement with events).
    SbVec2s EventMarker(kelvane::CLomarGraphicView& view, int slot) const
    {
        return Marker(view, kelvane::SceneGroup::Part::kEvents, slot);
    }

    // Where the window shows the marker of that kind (event or SetBrush) of the only movement that has them.
    SbVec2s Marker(kelvane::CLomarGraphicView& view, kelvane::SceneGroup::Part part, int slot) const
    {
        SoSearchAction search;
        search.setType(kelvane::SceneGroup::getClassTypeId());
        search.setInterest(SoSearchAction::ALL);
        search.apply(m_document->IvfGetDocSceneGraph());
        for (int index = 0; index < search.getPaths().getLength(); ++index) {
            const auto* group = static_cast<const SoGroup*>(search.getPaths()[index]->getTail());
            if (kelvane::SceneGroup::IsPart(group, part) &&
                group->getNumChildren() > slot) {
                // The marker's point, not the middle of its box: its label reaches out to the right.
                const auto* marker = static_cast<const SoGroup*>(group->getChild(slot));
                return view.WorldToWindow(static_cast<const SoTransform*>(marker->getChild(0))->translation.getValue());
            }
        }
        ADD_FAILURE() << "no marker of slot " << slot;
        return {0, 0};
    }

    // The command as the user runs it: its menu item (the same action serves its keys).
    void Choose(UINT command)
    {
        QAction* action = m_app->mainFrame()->actionOf(command);
        ASSERT_NE(action, nullptr) << command;
        m_app->mainFrame()->UpdateToolBarButtons();
        action->trigger();
        processEvents();
    }

    static void Render(kelvane::CLomarGraphicView& view)
    {
        processEvents();
        view.IvfGetViewer()->render();
        processEvents();
    }

    static QPoint WidgetPoint(kelvane::CLomarGraphicView& view, SbVec2s point)
    {
        return {point[0], view.IvfGetRenderWidget()->height() - 1 - point[1]};
    }

    // A pointer move to a window point (counted from the bottom left).
    static void MoveTo(kelvane::CLomarGraphicView& view, SbVec2s point)
    {
        QWidget* widget = view.IvfGetRenderWidget();
        const QPoint at = WidgetPoint(view, point);
        QTest::mouseMove(widget, at);
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        processEvents();
    }

    // A pointer move, then a left click.
    static void ClickAt(kelvane::CLomarGraphicView& view, SbVec2s point)
    {
        QWidget* widget = view.IvfGetRenderWidget();
        const QPoint at = WidgetPoint(view, point);
        MoveTo(view, point);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
        processEvents();
    }

    // A cube under the node, where the scene draws nothing else. Dark: the scene's own material draws white on the
    // view's white background.
    static void AddCubeAt(SoGroup* parent, const SbVec3f& place)
    {
        auto* separator = new SoSeparator;
        auto* translation = new SoTranslation;
        translation->translation = place;
        auto* material = new SoMaterial;
        material->diffuseColor.setValue(0.1f, 0.1f, 0.4f);
        material->emissiveColor.setValue(0.1f, 0.1f, 0.4f);
        auto* cube = new SoCube;
        cube->width = cube->height = cube->depth = 0.1f;
        separator->addChild(translation);
        separator->addChild(material);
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

} // namespace kelvanetest
