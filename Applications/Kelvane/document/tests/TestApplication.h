#pragma once
// The one QApplication of the document tests, made by the first suite that needs widgets.

#include <QApplication>

#include <memory>

namespace kelvane_testing {

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "KelvaneDocumentTests";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> application;
    if (!QApplication::instance())
        application = std::make_unique<QApplication>(argc, argv);
}

} // namespace kelvane_testing
