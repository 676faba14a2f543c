/*
 * Opens the display, loads the language module and runs the converter dialog; the exit code is 0
 * however the dialog ends.
 */
#include "Applications/Tools/Vrmlout/CVrmloutDlg.h"
#include "Platform/App/ApplicationDisplay.h"
#include "Platform/Ui/QtPromptService.h"
#include "Shared/Language/ModuleLanguage.h"

int main(int argc, char** argv)
{
    // Qt needs the application object before the dialog is built.
    const std::unique_ptr<QApplication> application = platform::app::ApplicationDisplay::openOrExit(argc, argv);
    platform::QtPromptService prompts;
    QorLanguage::ModuleLanguage::LoadOnce();
    vrmlout::CVrmloutDlg dialog;
    dialog.exec();
    return 0;
}
