#include "Platform/App/ApplicationDisplay.h"

#include "Platform/App/GuardedApplication.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::app {

namespace {

std::string programName;

// Only while the application is being made: Qt's complaints about the display become one line, and its
// fatal end becomes exit code 1.
void startUpMessage(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open the display \"%s\"\n", programName.c_str(), display ? display : "");
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

std::unique_ptr<QApplication> ApplicationDisplay::openOrExit(int& argc, char** argv)
{
    programName = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : std::string("program");
    const QtMessageHandler previous = qInstallMessageHandler(startUpMessage);
    auto application = std::make_unique<GuardedApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return application;
}

} // namespace platform::app
