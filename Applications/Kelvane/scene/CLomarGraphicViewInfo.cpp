/*
 * Keeps the info bar in step with the picked or selected point and refreshes the work object list
 * after edits. OnUpdate sorts the document's hints and calls UpdateInfoBar or ListWorkObjects.
 * UpdateInfoBar takes the first source that applies: the picked move, then the colour-change
 * instruction of the pick kind, then the last selected point; with none of them it clears the bar.
 */
#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/IInfoBar.h"
#include "Applications/Kelvane/scene/TargetDrag.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"

#include <cstdlib>

namespace kelvane {

namespace {

// The bar receives a pointer to a local target, so it must take what it needs before the call
// returns.
void ShowPoint(IInfoBar& bar, const CLomar_Program& program, const CLomar_Move& move, int pointIndex,
               const std::string& routine)
{
    const CLomarRobtarget target = move.GetToPoint(program, TargetDrag::PointWhich(move, pointIndex));
    bar.ShowRobtarget(&target, routine);
}

} // namespace

// Null means that the kind is no colour-change marker, and callers use it as that test. The names
// are also the search keys for FindColorChangeInstruction.
const char* CLomarGraphicView::ColorChangeInstructionName(PickKind kind)
{
    switch (kind) {
    case PickKind::proceedCC:
        return "ProceedCC";
    case PickKind::moveCCPos:
        return "MoveCCPos";
    case PickKind::ccStart:
        return "SetCCStart";
    default:
        return nullptr;
    }
}

void CLomarGraphicView::OnUpdate(platform::app::CView* pSender, long lHint, platform::app::CObject* pHint)
{
    // m_bSelecting holds back only the kSelect refresh; kModify and kSyncAll refresh both the bar
    // and the work object list regardless.
    CView::OnUpdate(pSender, lHint, pHint);
    // An edit may move the point the bar shows (the offset panel's Apply does); an Undo reads the whole model
    // again and may give the point back its name.
    if ((lHint == CHint::kSelect && !m_bSelecting) || lHint == CHint::kModify || lHint == CHint::kSyncAll)
        UpdateInfoBar();
    // An edit may add, rename or remove a work object.
    if (lHint == CHint::kInsert || lHint == CHint::kDelete || lHint == CHint::kModify || lHint == CHint::kSyncAll)
        ListWorkObjects();
}

void CLomarGraphicView::UpdateInfoBar()
{
    // The callable may be unset and may also return null; both cases end here.
    IInfoBar* bar = m_frameLink.infoBar ? m_frameLink.infoBar() : nullptr;
    const CInventorLomarDocument* document = GetSceneDocument();
    if (bar == nullptr || document == nullptr)
        return;
    const CLomar_Program& program = document->GetProgram();
    const PickKind kind = m_pickKind;
    // Once the picked move is found it settles the display: a kind that does not suit the move
    // clears the bar, and the selection below is not consulted.
    if (const CLomar_Move* move = program.GetRoutineMoveAt(m_strPickRoutine, m_nPickMove)) {
        const auto* paint = dynamic_cast<const CLomar_PaintL*>(move);
        if (kind == PickKind::target) {
            ShowPoint(*bar, program, *move, m_nPickPoint, m_strPickRoutine);
        } else if (kind == PickKind::paintEvent && paint != nullptr) {
            // The event is owned here and lives until the bar has been filled. An empty slot
            // passes null with an empty alias.
            const std::unique_ptr<CLomarEventData> event = paint->GetEventValue(m_nPickEvent, &program);
            const std::string alias =
                event ? document->GetBrushValues(static_cast<int>(event->GetBrushNo().GetValue()),
                                                 static_cast<int>(event->GetFourth().GetValue()))
                      : std::string();
            bar->ShowEventData(event.get(), m_strPickRoutine, alias);
        } else if (kind == PickKind::setBrush && paint != nullptr) {
            const CLomar_SetBrush* setBrush = paint->GetEventSetBrush(m_nPickEvent);
            const std::string alias =
                setBrush != nullptr ? document->GetBrushValues(setBrush->GetBrushNumber(), setBrush->GetApplicator())
                                    : std::string();
            bar->ShowSetBrush(setBrush, m_strPickRoutine, alias);
        } else {
            bar->ShowRobtarget(nullptr, "");
        }
        return;
    }
    if (const char* name = ColorChangeInstructionName(kind)) {
        // An instruction that is missing or of another type reaches the bar as null, together with
        // its name.
        bar->ShowCCPosition(dynamic_cast<const CLomar_SetCCStart*>(document->FindColorChangeInstruction(name)), name);
        return;
    }
    const int count = document->GetSelectionCount();
    // The last selected point is shown: with three selected, the one at index 2.
    const CSelection* last = count > 0 ? document->GetSelectionAt(count - 1) : nullptr;
    const CLomar_Move* selected = last != nullptr ? document->FindSelectedMove(*last) : nullptr;
    if (selected != nullptr)
        ShowPoint(*bar, program, *selected, last->m_nPoint, last->m_strRoutine);
    else
        bar->ShowRobtarget(nullptr, "");
}

} // namespace kelvane
