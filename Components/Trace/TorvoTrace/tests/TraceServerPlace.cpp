/*
 * Registers the trace server for one test, starts window processes against it and kills the server
 * at the end. Registration runs once the members have set up the environment, which the child
 * processes inherit. A window counts as started only when its ready file appears, so lines traced
 * after startWindow returns find it listening.
 */
#include "Components/Trace/TorvoTrace/tests/TraceServerPlace.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ServerProcess.h"

#include <chrono>
#include <csignal>
#include <vector>

namespace torvotrace_test {

using testing_support::ChildProcess;

std::filesystem::path TraceServerPlace::serverProgram()
{
    return std::filesystem::path(testing_support::BuildFolders::programFolder()) / "TorvoTrace";
}

std::filesystem::path TraceServerPlace::clientProgram()
{
    return std::filesystem::path(testing_support::BuildFolders::programFolder()) / "TorvoTraceTestClient";
}

TraceServerPlace::TraceServerPlace()
{
    m_registered = ChildProcess::run({serverProgram().string(), "-RegServer"}) == 0;
}

TraceServerPlace::~TraceServerPlace()
{
    // Runs before the members are destroyed, while the environment still names this place's
    // folders.
    testing_support::ServerProcess::kill(serverProgram());
}

pid_t TraceServerPlace::startWindow(const std::string& name, std::size_t count,
                                    const std::filesystem::path* runtimeFolder,
                                    std::chrono::milliseconds workPerLine, const std::filesystem::path* gate) const
{
    const auto ready = m_work.file(name + "-ready");
    // A file left by an earlier window of the same name would end the wait below at once.
    std::filesystem::remove(ready);
    std::vector<std::string> arguments = {clientProgram().string(), "sink", ready.string(), m_work.file(name).string(),
                                          std::to_string(count), std::to_string(workPerLine.count())};
    // The client takes its arguments by position, so the gate stays last.
    if (gate)
        arguments.push_back(gate->string());
    // env replaces itself with the client, so the process number returned is still the window's
    // own and signals reach it.
    if (runtimeFolder)
        arguments.insert(arguments.begin(), {"/usr/bin/env", "XDG_RUNTIME_DIR=" + runtimeFolder->string()});
    const pid_t window = ChildProcess::spawn(arguments);
    if (window < 0)
        return -1;
    // Only the file is looked at: a client that ends early is noticed after the full 60 seconds.
    if (ChildProcess::waitUntil([&] { return std::filesystem::exists(ready); }, std::chrono::seconds(60)))
        return window;
    ::kill(window, SIGKILL);
    ChildProcess::waitForExit(window);
    return -1;
}

} // namespace torvotrace_test
