#pragma once
// The one QApplication of the document tests, made by the first suite that needs widgets.

#include <QApplication>

namespace kelvane_testing {

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "KelvaneDocumentTests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

} // namespace kelvane_testing
