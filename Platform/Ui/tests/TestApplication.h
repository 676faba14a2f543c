#pragma once
// The one application of the test program, made by the first test that needs widgets.

#include <QApplication>

namespace platform_test {

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "PlatformUiTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace platform_test
