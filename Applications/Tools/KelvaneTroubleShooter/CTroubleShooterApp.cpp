/*
 * Turns one check box into one registry value: a stored text means acceleration is disabled, a
 * missing or empty one that it is not. InitInstance reads the value, shows the dialog accordingly
 * and, after OK, passes the answer and the old text to applyChoice. Cancel leaves the registry
 * value as it is.
 */
#include "Applications/Tools/KelvaneTroubleShooter/CTroubleShooterApp.h"

#include "Applications/Tools/KelvaneTroubleShooter/CTroubleShooterDlg.h"
#include "Applications/Tools/KelvaneTroubleShooter/GenericPixelFormatChoice.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Registry/SystemMessageText.h"
#include "Shared/SoftwareRendering/SoftwareRendering.h"

namespace troubleshooter {

using kvshared::SoftwareRendering;

CTroubleShooterApp::CTroubleShooterApp(FormatSource formats) : m_formats(std::move(formats)) {}

void CTroubleShooterApp::InitInstance()
{
    // Must precede the read, which uses the path kept here. If the key cannot be opened, the old
    // text is empty and the box starts unchecked.
    m_environment.SetKey(SoftwareRendering::kEnvironmentKey);
    const std::string oldText = m_environment.GetValue(SoftwareRendering::kPixelFormatValue);
    CTroubleShooterDlg dialog;
    dialog.SetChecked(!oldText.empty());
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyChoice(dialog.IsChecked(), oldText);
}

void CTroubleShooterApp::applyChoice(bool disableAcceleration, const std::string& oldText) const
{
    const std::string chosen = GenericPixelFormatChoice::ChooseGenericPixelFormat(m_formats());
    // A checked box still writes when the best format has changed: with "5" stored and "7" chosen,
    // "7" replaces it. An equal text is not written again, and an unchecked box deletes only a
    // value that was there.
    if (disableAcceleration && chosen != oldText)
        reportFailure(m_environment.SetValue(SoftwareRendering::kPixelFormatValue, chosen));
    else if (!disableAcceleration && !oldText.empty())
        reportFailure(m_environment.DeleteValue(SoftwareRendering::kPixelFormatValue));
}

// Without this the user would believe the graphics switched while nothing changed. A key that could not be
// opened was reported when it was set.
void CTroubleShooterApp::reportFailure(LONG status) const
{
    if (status == ERROR_SUCCESS || m_environment.GetKey().empty())
        return;
    platform::PromptService::current().messageBox(kvshared::SystemMessageText::of(status), "Error",
                                                  MB_OK | MB_ICONERROR);
}

} // namespace troubleshooter
