/*
 * Starts Qt and enters its event loop only when InitInstance returns true; otherwise the program
 * ends with 0.
 */
#include "Applications/Tools/Evbrush/CEvbrushApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    evbrush::CEvbrushApp program;
    return program.InitInstance() ? QApplication::exec() : 0;
}
