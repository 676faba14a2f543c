#pragma once
// The Qt application of a program with windows. Qt ends a program that finds no display with an abort; here
// the program writes one line on stderr instead and ends with exit code 1. No exception leaves its events.

#include <QApplication>

#include <memory>

namespace platform::app {

class ApplicationDisplay {
public:
    // Ends the process (exit code 1) when the display cannot be opened.
    static std::unique_ptr<QApplication> openOrExit(int& argc, char** argv);
};

} // namespace platform::app
