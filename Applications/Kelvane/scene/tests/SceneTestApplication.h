#pragma once
// The one QApplication of the scene tests, made by the first suite that needs widgets or an event loop.

#include <QApplication>

namespace scene_test {

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "KelvaneSceneTests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

} // namespace scene_test
