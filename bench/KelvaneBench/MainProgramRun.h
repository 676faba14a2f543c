#pragma once
// The main program run inside a benchmark: the components its windows create registered in the benchmark's own
// registry store, and the end of a user path, when the window has handled (and drawn) everything that the step
// before queued.

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace kelvane_bench {

// What the main window of a program needs.
inline constexpr std::initializer_list<const char*> programWindowLibraries = {
    "libTorvoTools.so", "libTextpane.so", "libQorXml.so", "libTorvoMotionbank.so", "libTorvoLomar.so",
    "libTorvoEditor.so"};

inline void RegisterComponents(std::initializer_list<const char*> libraries)
{
    const std::filesystem::path folder = testing_support::BuildFolders::programFolder();
    for (const char* library : libraries)
        testing_support::ComponentRegistration::run({(folder / "kvregsvr").string(), (folder / library).string()});
}

// Handles what the window has to do until nothing is left, at most a few thousand rounds.
inline void RunUntilIdle()
{
    QCoreApplication::processEvents();
    for (int round = 0; round < 5000 && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
         ++round) {
    }
}

} // namespace kelvane_bench
