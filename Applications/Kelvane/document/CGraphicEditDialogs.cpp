/*
 * Asks the user for the values an edit needs, with a modal dialog for a question, and hands the
 * answer back through the caller's own variable. The Ask methods fill a dialog, run it and write
 * back after OK alone, so a cancelled question returns false and leaves the caller's value as it
 * was. Text and number questions meet in AskInput, which goes through CInputDlg and needs no owner
 * window. Between calls the object keeps the source of the owner window and a guarded pointer to
 * the path creation window, which is toggled instead of run modally.
 */
#include "Applications/Kelvane/document/CGraphicEditDialogs.h"

#include "Applications/Kelvane/document/CDlgAddSetBrush.h"
#include "Applications/Kelvane/document/CDlgExpandMovement.h"
#include "Applications/Kelvane/document/CDlgMovementProperties.h"
#include "Applications/Kelvane/document/CDlgPathCreation.h"
#include "Applications/Kelvane/document/CDlgSelectApplicator.h"
#include "Applications/Kelvane/document/CDlgSelectItem.h"
#include "Applications/Kelvane/document/CDlgSetTo.h"
#include "Applications/Kelvane/document/CGraphOffsetRobtargetDlg.h"
#include "Applications/Kelvane/document/CInputDlg.h"
#include "Applications/Kelvane/document/ContextWizardServer.h"
#include "Platform/Com/ComError.h"
#include "Platform/Ui/PromptService.h"

namespace kelvane {

CGraphicEditDialogs::CGraphicEditDialogs(OwnerSource owner) : m_owner(std::move(owner)) {}

bool CGraphicEditDialogs::AskOffset(OffsetRequest& request)
{
    CGraphOffsetRobtargetDlg dialog(m_owner());
    dialog.m_nMode = request.mode;
    dialog.m_nExternalAxis = request.externalAxis;
    dialog.m_strValue = request.value;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The values are matched by position (mode, external axis, value), so a change to the order in
    // OffsetRequest has to be followed here.
    request = {dialog.m_nMode, dialog.m_nExternalAxis, dialog.m_strValue};
    return true;
}

bool CGraphicEditDialogs::AskSetTo(std::array<std::string, 3>& coordinates)
{
    CDlgSetTo dialog(m_owner());
    dialog.m_strValues = coordinates;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    coordinates = dialog.m_strValues;
    return true;
}

bool CGraphicEditDialogs::AskExpand(ExpandRequest& request)
{
    CDlgExpandMovement dialog(m_owner());
    dialog.m_dDistance = request.distance;
    dialog.m_nDirection = request.direction;
    dialog.m_bToImpossible = request.toImpossible;
    dialog.m_bFromImpossible = request.fromImpossible;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Distance and direction alone come back. The two impossible flags are input for the dialog,
    // and the request keeps the caller's values for them.
    request.distance = dialog.m_dDistance;
    request.direction = dialog.m_nDirection;
    return true;
}

bool CGraphicEditDialogs::AskAddSetBrush(AddSetBrushRequest& request)
{
    CDlgAddSetBrush dialog(m_owner());
    dialog.m_nMachineType = request.machineType;
    dialog.m_nApplicatorListCount = request.applicatorListCount;
    dialog.m_bTwoApplicators = request.twoApplicators;
    dialog.m_bConveyorAllowed = request.conveyorAllowed;
    dialog.m_nTriggerAxis = request.triggerAxis;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Brush and applicator are pure answers, the trigger axis travels both ways, and the other
    // four fields just set the dialog up.
    request.brush = dialog.m_nBrush;
    request.applicator = dialog.m_nApplicator;
    request.triggerAxis = dialog.m_nTriggerAxis;
    return true;
}

bool CGraphicEditDialogs::AskApplicator(int machineType, int& applicator)
{
    // The applicator is output only: the caller's present value is not handed to the dialog.
    CDlgSelectApplicator dialog(m_owner());
    dialog.m_nMachineType = machineType;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    applicator = dialog.m_nApplicator;
    return true;
}

bool CGraphicEditDialogs::AskText(const std::string& caption, const std::string& prompt, std::string& text)
{
    // Without a number kind CInputDlg accepts any text, an empty one too.
    return AskInput(caption, prompt, text, std::nullopt);
}

bool CGraphicEditDialogs::AskNumber(const std::string& caption, const std::string& prompt, std::string& text)
{
    // The kind decides which texts OK accepts; the answer still comes back as the text typed, not
    // converted.
    return AskInput(caption, prompt, text, NumberKind::real);
}

bool CGraphicEditDialogs::AskWholeNumber(const std::string& caption, const std::string& prompt, std::string& text)
{
    return AskInput(caption, prompt, text, NumberKind::whole);
}

bool CGraphicEditDialogs::AskInput(const std::string& caption, const std::string& prompt, std::string& text,
                                   std::optional<NumberKind> numberKind)
{
    // No owner is passed, because CInputDlg runs through the prompt service; that is also why this
    // method can be static.
    CInputDlg dialog;
    dialog.m_strCaption = caption;
    dialog.m_strPrompt = prompt;
    dialog.m_strValue = text;
    dialog.m_numberKind = numberKind;
    if (dialog.DoModal() != IDOK)
        return false;
    text = dialog.m_strValue;
    return true;
}

bool CGraphicEditDialogs::AskMovementProperties(const CLomar_Program& program, MovementPropertiesRequest& request)
{
    CDlgMovementProperties dialog(program, m_owner());
    dialog.m_strSpeed = request.speed;
    dialog.m_strZone = request.zone;
    dialog.m_strTool = request.tool;
    dialog.m_strWObj = request.workObject;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request = {dialog.m_strSpeed, dialog.m_strZone, dialog.m_strTool, dialog.m_strWObj};
    return true;
}

bool CGraphicEditDialogs::AskSelectItem(const std::vector<std::string>& names, std::string& selected)
{
    CDlgSelectItem dialog(m_owner());
    dialog.m_lstNames = names;
    dialog.m_strSelected = selected;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    selected = dialog.m_strSelected;
    return true;
}

bool CGraphicEditDialogs::Confirm(const std::string& text, const std::string& caption)
{
    return platform::PromptService::current().messageBox(text, caption, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

bool CGraphicEditDialogs::EditInContextWizard(const std::string& line, std::string& edited)
{
    // An outcome other than ok returns false without a message, while a ComError is reported
    // first. The edited line is written on success alone.
    try {
        const ContextWizardAnswer answer = InvokeContextWizard(line);
        if (answer.outcome != ContextWizardAnswer::ok)
            return false;
        edited = answer.line;
        return true;
    } catch (const com::ComError&) {
        platform::PromptService::current().messageBox("An error occoured while invoking the COM context wizard.",
                                                      "Error", MB_ICONERROR);
        return false;
    }
}

void CGraphicEditDialogs::TogglePathCreation()
{
    // QPointer turns null when the window is destroyed, here or elsewhere, so the delete needs no
    // reset after it. A window that is merely hidden still counts as open, and the next toggle
    // deletes it.
    if (m_pathCreation) {
        delete m_pathCreation.data();
        return;
    }
    m_pathCreation = new CDlgPathCreation(m_owner());
    m_pathCreation->show();
}

} // namespace kelvane
