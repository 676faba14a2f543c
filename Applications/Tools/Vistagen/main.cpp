/*
 * Opens the display, starts the program with the arguments after its own name, and runs the event
 * loop only if that start succeeds.
 */
#include "Applications/Tools/Vistagen/CVistagenApp.h"

#include "Platform/App/ApplicationDisplay.h"
#include "Platform/Ui/QtPromptService.h"

int main(int argc, char* argv[])
{
    std::unique_ptr<QApplication> qt = platform::app::ApplicationDisplay::openOrExit(argc, argv);
    platform::QtPromptService prompts;
    vistagen::CVistagenApp program;
    if (!program.InitInstance({argv + 1, argv + argc}))
        return 0;
    return QApplication::exec();
}
