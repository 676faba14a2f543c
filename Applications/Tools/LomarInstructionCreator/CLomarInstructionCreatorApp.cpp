/*
 * Connects the catalogue beside the program to the dialog and runs that dialog inside a COM
 * session. InitInstance creates the dialog, has Prepare set it up, and blocks in exec() until it
 * closes.
 */
#include "Applications/Tools/LomarInstructionCreator/CLomarInstructionCreatorApp.h"

#include "Platform/Com/Activation.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/PromptService.h"
#include "Platform/Ui/QtPromptService.h"

#include <QCoreApplication>

#include <fstream>

namespace lomarinstructioncreator {

void CLomarInstructionCreatorApp::Prepare(const std::filesystem::path& programFolder, CLomarInstructionCreatorDlg& dialog)
{
    const auto catalogue = programFolder / "LomarInstructions.xml";
    // Set before the file is looked for, so OK has a target even when neither file exists.
    dialog.SetCatalogueFile(catalogue);
    if (std::filesystem::exists(catalogue)) {
        dialog.GetInstructions().Load(catalogue);
    } else {
        const auto legacy = programFolder / "LomarInstructions.dat";
        // Opening the stream only tests that the legacy file can be read; its content is not used.
        if (std::ifstream(legacy).is_open()) {
            dialog.GetInstructions().Save(catalogue);
        } else {
            platform::PromptService::current().messageBox("Error finding configuration file\n\n'" + catalogue.string()
                                                              + "'\n\nor\n\n'" + legacy.string() + "'",
                                                          "Warning", MB_ICONWARNING | MB_OK);
        }
    }
    // Comes last, because it fills the lists from whatever the catalogue holds by now.
    dialog.OnInitDialog();
}

bool CLomarInstructionCreatorApp::InitInstance()
{
    // The inner block destroys the dialog and its catalogue before CoUninitialize, so nothing they
    // hold outlives COM.
    CoInitialize(nullptr);
    {
        platform::QtPromptService prompts;
        CLomarInstructionCreatorDlg dialog;
        Prepare(QCoreApplication::applicationDirPath().toStdString(), dialog);
        dialog.exec();
    }
    CoUninitialize();
    return false;
}

} // namespace lomarinstructioncreator
