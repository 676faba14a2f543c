#include "Applications/Tools/LomarInstructionCreator/CLomarInstructionCreatorApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    lomarinstructioncreator::CLomarInstructionCreatorApp program;
    return program.InitInstance() ? QApplication::exec() : 0;
}
