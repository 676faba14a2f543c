#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Applications/Kelvane/scene/CDlgCCStart.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Platform/App/CCmdUI.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"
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
constexpr UINT changeBrushValuesCommand = 33028;
constexpr UINT editCCPositionCommand = 33153;
constexpr UINT editBeadValuesCommand = 33232;
constexpr UINT contextWizardCommand = 32854;

// The caption of the colour-change dialog by the marker's pick kind; the colour-change start keeps the
// dialog's own.
const char* ColorChangeCaption(int kind)
{
    return kind == 4 ? "ProceedCC Position" : kind == 5 ? "MoveCCPos Position" : "";
}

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
        const bool extended = m_frameLink.extendedSetBrush && m_frameLink.extendedSetBrush();
        ui.Enable(CanEdit() && (type == LomarItemType::kPaintLSync ||
                                (type == LomarItemType::kPaintL && (GetSceneDocument()->m_nMachineType != 0 || extended))));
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
    // The brush table is edited, not the program: a read-only program does not stop it.
    addCommand(changeBrushValuesCommand, [this, pick] {
        if (GetSceneDocument() != nullptr && m_frameLink.dialogs != nullptr)
            CPointEditCommands(*GetSceneDocument(), *m_frameLink.dialogs).ChangeBrushValues(pick());
    });
    addUpdateRule(changeBrushValuesCommand, [](platform::app::CCmdUI& ui) { ui.Enable(true); });
    addCommand(editCCPositionCommand, [this] { EditCCPosition(); });
    addCommand(editBeadValuesCommand, [this] {
        RunEdit([](CPointEditCommands& commands) { commands.EditBeadValues(); });
    });
    addUpdateRule(editBeadValuesCommand, [this](platform::app::CCmdUI& ui) {
        CInventorLomarDocument* document = GetSceneDocument();
        if (document == nullptr || document->GetSelectionCount() == 0 || !m_frameLink.dialogs)
            return;
        ui.Enable(CPointEditCommands(*document, *m_frameLink.dialogs).IsFirstSelectedDispensing());
    });
    addCommand(contextWizardCommand, [this] {
        RunEdit([](CPointEditCommands& commands) { commands.ContextWizard(); });
    });
    addCommand(pathCreationCommand, [this] {
        if (!IsReadOnly() && m_frameLink.togglePathCreation)
            m_frameLink.togglePathCreation();
    });
    addUpdateRule(pathCreationCommand, [this](platform::app::CCmdUI& ui) { ui.SetCheck(IsPathCreationOpen() ? 1 : 0); });
}

// The dialog moves the marker while the user types; OK rewrites the instruction's line, Cancel puts it back.
void CLomarGraphicView::EditCCPosition()
{
    CInventorLomarDocument* document = GetSceneDocument();
    const char* name = ColorChangeInstructionName(m_nPickKind);
    if (document == nullptr || IsReadOnly() || name == nullptr)
        return;
    auto* instruction = dynamic_cast<CLomar_SetCCStart*>(document->FindColorChangeInstruction(name));
    if (instruction == nullptr)
        return;
    CDlgCCStart dialog(*document, *instruction, ColorChangeCaption(m_nPickKind), window());
    dialog.exec();
}

} // namespace kelvane
