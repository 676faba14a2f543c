/*
 * Opens the QApplication that the dialog's widgets need, then runs the program, whose false result
 * becomes exit code 0.
 */
#include "Applications/Tools/LomarInstructionCreator/CLomarInstructionCreatorApp.h"

#include "Platform/App/ApplicationDisplay.h"

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> application = platform::app::ApplicationDisplay::openOrExit(argc, argv);
    lomarinstructioncreator::CLomarInstructionCreatorApp program;
    return program.InitInstance() ? QApplication::exec() : 0;
}
