#include "Applications/Tools/Vistagen/CVistagenApp.h"

#include "Platform/Ui/QtPromptService.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::QtPromptService prompts;
    vistagen::CVistagenApp program;
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index)
        arguments.emplace_back(argv[index]);
    if (!program.InitInstance(arguments))
        return 0;
    return QApplication::exec();
}
