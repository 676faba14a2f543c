/*
 * Lets the user edit the declaration on a given program line in a dialog made for its type.
 * EditDeclaration finds the item, picks the dialog by item type and, after an accepted edit,
 * reports the line as modified. The helpers work on a copy and write it into the model only on
 * acceptance, so cancelling leaves the model unchanged.
 */
#include "Applications/Kelvane/document/CDlgEditEventData.h"
#include "Applications/Kelvane/document/CDlgEditRobtarget.h"
#include "Applications/Kelvane/document/CDlgEditToolData.h"
#include "Applications/Kelvane/document/CDlgEditWorkobject.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"
#include "Shared/LomarModel/CLomar_EventData.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_ToolData.h"
#include "Shared/LomarModel/CLomar_WObj.h"
#include "Shared/LomarModel/LomarItemType.h"


namespace kelvane {

namespace {

// The main window owns the dialogs: the window active at the moment may be one that is going away.
QWidget* dialogOwner()
{
    platform::app::CWinApp* app = platform::app::AfxGetApp();
    return app ? app->m_pMainWnd.data() : nullptr;
}

// The dialog edits a copy; the declaration keeps its own name.
template <typename Dialog, typename Declaration>
bool editValue(CLomar_Item* item)
{
    // A null item or one of another class fails the cast, and no dialog opens.
    auto* declaration = dynamic_cast<Declaration*>(item);
    if (!declaration)
        return false;
    // A reference into the model: the assignment after the dialog changes the declaration itself.
    auto& value = declaration->GetValue();
    Dialog dialog(dialogOwner());
    dialog.m_value = value;
    dialog.m_value.SetName(declaration->GetName());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Saved before the assignment, which would otherwise carry over the name that was set for
    // display in the dialog.
    const std::string name = value.GetName();
    value = dialog.m_value;
    value.SetName(name);
    return true;
}

bool editEventData(CLomar_Item* item)
{
    auto* declaration = dynamic_cast<CLomar_EventData*>(item);
    if (!declaration)
        return false;
    CLomarEventData& value = declaration->GetValue();
    CDlgEditEventData dialog(dialogOwner());
    dialog.m_EventData = value;
    dialog.m_EventData.SetName(declaration->GetName());
    // Position and brush number are also handed over as plain numbers, next to the copied value.
    dialog.m_dPosition = value.GetEventPos().GetValue();
    dialog.m_nBrush = value.GetBrushNo().GetInt();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const std::string name = value.GetName();
    value = dialog.m_EventData;
    value.SetName(name);
    return true;
}

} // namespace

// True means that the line holds a declaration of an editable type, even if the user cancelled;
// false means there was nothing to edit here. Only an accepted edit leads to NotifyModify.
bool CKelvaneDoc::EditDeclaration(int line)
{
    CLomar_Item* item = GetProgram().FindItemByLine(line);
    bool edited = false;
    switch (item ? item->GetType() : 0) {
    case LomarItemType::kRobtarget:
        edited = editValue<CDlgEditRobtarget, CLomar_Robtarget>(item);
        break;
    case LomarItemType::kWObj:
        edited = editValue<CDlgEditWorkobject, CLomar_WObj>(item);
        break;
    case LomarItemType::kEventData:
        edited = editEventData(item);
        break;
    case LomarItemType::kToolData:
        edited = editValue<CDlgEditToolData, CLomar_ToolData>(item);
        break;
    default:
        return false;
    }
    if (edited)
        NotifyModify(line, HintOrigin::document);
    return true;
}

} // namespace kelvane
