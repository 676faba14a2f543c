#pragma once
// The Qt application of the window tests, made once for the whole process.

#include <QApplication>

namespace vistagentest {

inline bool startApplication()
{
    static int argc = 1;
    static char name[] = "VistagenViewTests";
    static char* argv[] = {name, nullptr};
    // Left to the end of the process: its destruction after the viewer's would run SoQt's post routines late.
    static auto* application = new QApplication(argc, argv);
    return application != nullptr;
}

} // namespace vistagentest
