#pragma once
// The Qt application of the grid benchmarks, offscreen unless a platform is chosen.

#include <QApplication>

namespace cellgridbench {

inline QApplication& application()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "CellgridBench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace cellgridbench
