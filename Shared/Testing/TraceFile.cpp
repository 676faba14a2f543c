/*
 * Switches tracing on for a test and gives back what was traced. Construction registers the trace
 * server, then sets its output file and enables it; destruction kills the server process, so it
 * does not outlive the test.
 */
#include "Shared/Testing/TraceFile.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ServerProcess.h"
#include "Shared/Registry/CRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace testing_support {

namespace {

std::filesystem::path traceServer()
{
    return std::filesystem::path(BuildFolders::programFolder()) / "TorvoTrace";
}

} // namespace

TraceFile::TraceFile()
{
    EXPECT_EQ(ChildProcess::run({traceServer().string(), "-RegServer"}), 0);
    kvshared::CRegistry<std::string> settings;
    settings.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx\\TorvoTrace");
    settings.SetValue("Location", m_work.file("Trace.txt").string());
    settings.SetDWordValue("Enable", 1);
}

TraceFile::~TraceFile()
{
    ServerProcess::kill(traceServer());
}

std::string TraceFile::text() const
{
    // A file that does not exist reads as empty text, so a test can ask before anything has been
    // traced.
    return std::filesystem::exists(m_work.file("Trace.txt")) ? TemporaryFolder::read(m_work.file("Trace.txt"))
                                                             : std::string();
}

} // namespace testing_support
