#pragma once
// The trace server as the suite runs it, in a registry store, runtime folder and state folder of its own: the
// program registered there, started by its first client and ended with this place; and the trace windows that
// listen to it, each a process of its own (TorvoTraceTestClient sink), with their files in a work folder.

#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace torvotrace_test {

class TraceServerPlace {
public:
    static std::filesystem::path serverProgram();
    static std::filesystem::path clientProgram();

    TraceServerPlace();
    ~TraceServerPlace();
    TraceServerPlace(const TraceServerPlace&) = delete;
    TraceServerPlace& operator=(const TraceServerPlace&) = delete;

    bool isRegistered() const { return m_registered; }
    const testing_support::TemporaryFolder& work() const { return m_work; }

    // A trace window that waits for count lines and then writes them to the work file named name, one a line;
    // -1 when it did not connect. Given a runtime folder, it reaches the server by the socket there (ServerRelay);
    // given work per line, it takes that long over each line before it answers; given a gate, it works on its first
    // line until that file exists. It writes each line to its file as it hears it.
    pid_t startWindow(const std::string& name, std::size_t count, const std::filesystem::path* runtimeFolder = nullptr,
                      std::chrono::milliseconds workPerLine = std::chrono::milliseconds(0),
                      const std::filesystem::path* gate = nullptr) const;

private:
    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_runtime;
    testing_support::TemporaryFolder m_state;
    testing_support::TemporaryFolder m_work;
    testing_support::ScopedEnvironmentVariable m_runtimeVariable{"XDG_RUNTIME_DIR", m_runtime.path().c_str()};
    testing_support::ScopedEnvironmentVariable m_stateVariable{"XDG_STATE_HOME", m_state.path().c_str()};
    bool m_registered = false;
};

} // namespace torvotrace_test
