/*
 * Opens the display, then sets up prompts and language before the one dialog runs; from there the
 * exit code is 0, whatever the user chooses.
 */
#include "Applications/Tools/KelvaneTroubleShooter/CTroubleShooterApp.h"
#include "Applications/Tools/KelvaneTroubleShooter/GlxPixelFormats.h"
#include "Platform/App/ApplicationDisplay.h"
#include "Platform/Ui/QtPromptService.h"
#include "Shared/Language/ModuleLanguage.h"

int main(int argc, char** argv)
{
    const std::unique_ptr<QApplication> application = platform::app::ApplicationDisplay::openOrExit(argc, argv);
    platform::QtPromptService prompts;
    QorLanguage::ModuleLanguage::LoadOnce();
    // OfDisplay is handed over uncalled; the formats are read only after the dialog was accepted.
    troubleshooter::CTroubleShooterApp(troubleshooter::GlxPixelFormats::OfDisplay).InitInstance();
    return 0;
}
