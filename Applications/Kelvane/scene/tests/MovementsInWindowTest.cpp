// Edit > Movements In... as the user reaches it in the graphic window, and what the program's scene keeps once the
// last graphic window has closed.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/modeldoc/CDlgSelectMovementsIn.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <string>

namespace kelvanetest {

namespace {

class MovementsInWindow : public KelvaneGraphicWindow {
protected:
    // Edit > Movements In... answered with only the entry ticked.
    void ShowOnly(const std::string& entry)
    {
        testing_support::ModalDialogWatch::whenShown("219", [entry](QDialog& dialog) {
            auto& movements = static_cast<kelvane::CDlgSelectMovementsIn&>(dialog);
            for (int row = 0; row < movements.m_list->count(); ++row) {
                QListWidgetItem* item = movements.m_list->item(row);
                item->setCheckState(item->text().toStdString() == entry ? Qt::Checked : Qt::Unchecked);
            }
            movements.accept();
        });
        Choose(kelvane::ID_MOVEMENTS_IN);
    }
};

// The two routines lie 20 m apart: framed for both, the view shows the chosen one as a dot.
TEST_F(MovementsInWindow, TheChosenMovementsAreFramedAsViewAllFramesThem)
{
    kelvane::CLomarGraphicView& view = OpenOn("routines_far_apart.prg");
    ShowOnly("ROUTINE Near");
    const std::string shown = view.GetCameraPosText();
    Choose(kelvane::ID_VIEW_ALL);
    EXPECT_EQ(shown, view.GetCameraPosText());
}

TEST_F(MovementsInWindow, TheLastGraphicWindowClosedTakesTheScenesNodesWithItAndTheNextBuildsThemAgain)
{
    OpenOn("routines_far_apart.prg");
    Choose(kelvane::ID_EDIT_SELECT_ALL);
    SoSeparator* program = m_document->GetProgramNode();
    const int modules = program->getNumChildren();
    ASSERT_GT(modules, 0);
    ASSERT_GT(m_document->GetSelectionNode()->getNumChildren(), 0);

    m_graphicFrame->close();
    processEvents();
    EXPECT_EQ(program->getNumChildren(), 0);
    EXPECT_EQ(m_document->GetSelectionNode()->getNumChildren(), 0);

    m_graphicFrame = m_app->OpenGraphicWindow(*m_document);
    ASSERT_NE(m_graphicFrame, nullptr);
    processEvents();
    EXPECT_EQ(program->getNumChildren(), modules);
    EXPECT_GT(m_document->GetSelectionNode()->getNumChildren(), 0);
}

} // namespace

} // namespace kelvanetest
