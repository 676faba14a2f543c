/*
 * Runs the dialog between COM start-up and shutdown.
 */
#include "Applications/Tools/Evbrush/CEvbrushApp.h"

#include "Applications/Tools/Evbrush/CEvbrushDlg.h"

#include "Platform/Com/Activation.h"
#include "Platform/Ui/QtPromptService.h"

namespace evbrush {

bool CEvbrushApp::InitInstance()
{
    CoInitialize(nullptr);
    {
        // The inner block destroys the dialog, then the prompt service, before CoUninitialize
        // runs.
        platform::QtPromptService prompts;
        CEvbrushDlg dialog;
        dialog.exec();
    }
    CoUninitialize();
    return false;
}

} // namespace evbrush
