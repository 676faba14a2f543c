#include "Applications/Tools/Vrmlout/CVrmloutDlg.h"
#include "Platform/Ui/QtPromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::QtPromptService prompts;
    QorLanguage::ModuleLanguage::LoadOnce();
    vrmlout::CVrmloutDlg dialog;
    dialog.exec();
    return 0;
}
