// The commands of the graphic window that change the program text, each undone and redone from the window: the
// model is what the text reads as after every step, so that the scene, the point editor and the next edit work
// on the program the text holds.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <Inventor/nodes/SoSwitch.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

class GraphicUndo : public KelvaneGraphicWindow {
protected:
    std::u16string Text() const { return m_document->GetTextpane().GetText(); }

    void ExpectModelAsTextReads(const char* step)
    {
        const std::string model = model_testing::DumpProgram(m_document->GetProgram());
        m_document->ParseAll(kelvane::HintOrigin::document);
        EXPECT_EQ(model, model_testing::DumpProgram(m_document->GetProgram())) << step;
    }

    void Route(kelvane::CLomarGraphicView& view, UINT command)
    {
        view.routeCommand(command);
        processEvents();
    }
};

struct GraphicCommand {
    const char* name;
    std::function<void(kelvane::CLomarGraphicView&)> run;
};

// A created point writes a declaration and a movement apart from each other, so its Undo moves lines in two
// places at once; deleting two selected movements takes a step for each.
TEST_F(GraphicUndo, UndoAndRedoOfTheWindowsCommandsLeaveTheModelAsTheTextReads)
{
    constexpr int firstMoveLLine = 4;
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    m_document->GetWorkpieceSwitch()->whichChild = SO_SWITCH_ALL;
    AddCubeAt(static_cast<SoGroup*>(m_document->GetWorkpieceSwitch()->getChild(0)), SbVec3f(0.25f, 0.3f, 0));
    Render(view);
    const GraphicCommand commands[] = {
        {"point created on the workpiece",
         [this](kelvane::CLomarGraphicView& window) {
             m_document->SelectLine(firstMoveLLine, kelvane::HintOrigin::itemEdit, 0);
             Route(window, kelvane::ID_PATH_CREATION_WIZARD);
             ClickAt(window, window.WorldToWindow(SbVec3f(0.25f, 0.3f, 0)));
             Route(window, kelvane::ID_PATH_CREATION_WIZARD);
         }},
        {"Delete Movement of two",
         [this](kelvane::CLomarGraphicView& window) {
             m_document->m_SelectionList.Add(kelvane::CSelection("M", "main", 0, 0));
             m_document->m_SelectionList.Add(kelvane::CSelection("M", "main", 1, 0));
             m_prompts.answerMessageBox(IDOK);
             Route(window, kelvane::ID_DELETE_MOVEMENT);
         }},
    };
    // Bounds the steps of one command; more would be a command that never ends its undo.
    constexpr int maxStepsOfOneCommand = 4;
    for (const GraphicCommand& command : commands) {
        SCOPED_TRACE(command.name);
        m_document->m_SelectionList.RemoveAll();
        const std::u16string before = Text();
        command.run(view);
        const std::u16string after = Text();
        ASSERT_FALSE(after == before);
        ExpectModelAsTextReads("command");
        int steps = 0;
        for (; Text() != before && steps < maxStepsOfOneCommand; ++steps) {
            Route(view, kelvane::ID_EDIT_UNDO);
            ExpectModelAsTextReads("undo");
        }
        EXPECT_TRUE(Text() == before);
        for (int step = 0; step < steps; ++step) {
            Route(view, kelvane::ID_EDIT_REDO);
            ExpectModelAsTextReads("redo");
        }
        EXPECT_TRUE(Text() == after);
        for (int step = 0; step < steps; ++step)
            Route(view, kelvane::ID_EDIT_UNDO);
        ASSERT_TRUE(Text() == before);
    }
    EXPECT_TRUE(m_prompts.faults().empty());
}

} // namespace

} // namespace kelvanetest
