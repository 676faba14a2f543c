#include "Applications/Tools/KelvaneTroubleShooter/CTroubleShooterApp.h"
#include "Applications/Tools/KelvaneTroubleShooter/GlxPixelFormats.h"
#include "Platform/Ui/QtPromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::QtPromptService prompts;
    QorLanguage::ModuleLanguage::LoadOnce();
    troubleshooter::CTroubleShooterApp(troubleshooter::GlxPixelFormats::OfDisplay).InitInstance();
    return 0;
}
