#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Platform/App/CCmdUI.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

namespace {

constexpr UINT offsetCommand = 32844;
constexpr UINT setToCommand = 33157;
constexpr UINT sprayDistanceCommand = 33181;
constexpr UINT expandCommand = 33213;
constexpr UINT addPaintEventCommand = 32833;
constexpr UINT addSetBrushCommand = 33150;
constexpr UINT deleteEventCommand = 32838;
constexpr UINT changeBrushCommand = 32839;
constexpr UINT gunOnCommand = 33233;
constexpr UINT gunOffCommand = 33234;
constexpr UINT pathCreationCommand = 32891;

} // namespace

bool CLomarGraphicView::CanEdit() const
{
    return GetSceneDocument() != nullptr && m_frameLink.dialogs != nullptr && !IsReadOnly();
}

void CLomarGraphicView::RunEdit(const std::function<void(CPointEditCommands&)>& command)
{
    if (!CanEdit())
        return;
    CPointEditCommands commands(*GetSceneDocument(), *m_frameLink.dialogs);
    command(commands);
}

void CLomarGraphicView::AddEditCommands()
{
    const auto firstMoveType = [this] {
        const CInventorLomarDocument* document = GetSceneDocument();
        const CSelection* first = document != nullptr ? document->GetSelectionAt(0) : nullptr;
        const CLomar_Move* move = first != nullptr ? document->FindSelectedMove(*first) : nullptr;
        return move != nullptr ? move->GetType() : 0;
    };
    const auto enableWithSelection = [this](platform::app::CCmdUI& ui) {
        ui.Enable(CanEdit() && GetSceneDocument()->GetSelectionCount() > 0);
    };
    addCommand(offsetCommand, [this] {
        RunEdit([this](CPointEditCommands& commands) { commands.Offset(m_offset, GetActiveWorkObject()); });
    });
    addCommand(setToCommand, [this] { RunEdit([](CPointEditCommands& commands) { commands.SetTo(); }); });
    addCommand(sprayDistanceCommand, [this] { RunEdit([](CPointEditCommands& commands) { commands.SprayDistance(); }); });
    addCommand(expandCommand, [this] { RunEdit([](CPointEditCommands& commands) { commands.ExpandMovement(); }); });
    for (UINT id : {offsetCommand, setToCommand, sprayDistanceCommand, expandCommand})
        addUpdateRule(id, enableWithSelection);
    addCommand(addPaintEventCommand, [this] { RunEdit([](CPointEditCommands& commands) { commands.AddPaintEvent(); }); });
    addUpdateRule(addPaintEventCommand, [this, firstMoveType](platform::app::CCmdUI& ui) {
        ui.Enable(CanEdit() && firstMoveType() == LomarItemType::kPaintL);
    });
    addCommand(addSetBrushCommand, [this] { RunEdit([](CPointEditCommands& commands) { commands.AddSetBrushEvent(); }); });
    addUpdateRule(addSetBrushCommand, [this, firstMoveType](platform::app::CCmdUI& ui) {
        const int type = firstMoveType();
        ui.Enable(CanEdit() && (type == LomarItemType::kPaintLSync ||
                                (type == LomarItemType::kPaintL && GetSceneDocument()->m_nMachineType != 0)));
    });
    const auto pick = [this] { return EventPick{m_strPickRoutine, m_nPickMove, m_nPickEvent, m_nPickEventKind}; };
    addCommand(deleteEventCommand, [this, pick] {
        RunEdit([pick](CPointEditCommands& commands) { commands.DeleteEvent(pick()); });
    });
    addCommand(changeBrushCommand, [this, pick] {
        RunEdit([pick](CPointEditCommands& commands) { commands.ChangeBrush(pick()); });
    });
    for (UINT id : {deleteEventCommand, changeBrushCommand})
        addUpdateRule(id, [this](platform::app::CCmdUI& ui) { ui.Enable(CanEdit()); });
    for (const auto& [id, on] : {std::pair{gunOnCommand, true}, std::pair{gunOffCommand, false}}) {
        addCommand(id, [this, on = on] { RunEdit([on](CPointEditCommands& commands) { commands.ToggleGun(on); }); });
        addUpdateRule(id, [this, on = on](platform::app::CCmdUI& ui) {
            bool checked = false;
            RunEdit([&checked, on](CPointEditCommands& commands) { checked = commands.IsGunChecked(on); });
            ui.SetCheck(checked ? 1 : 0);
        });
    }
    addCommand(pathCreationCommand, [this] {
        if (!IsReadOnly() && m_frameLink.togglePathCreation)
            m_frameLink.togglePathCreation();
    });
    addUpdateRule(pathCreationCommand, [this](platform::app::CCmdUI& ui) { ui.SetCheck(IsPathCreationOpen() ? 1 : 0); });
}

} // namespace kelvane
