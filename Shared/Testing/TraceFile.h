#pragma once
// The trace server registered into the test's registry store, writing the lines it receives to a file of its
// own, with private runtime and state folders; the server is stopped when this ends. Made after the test's
// registry store.

#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <string>

namespace testing_support {

class TraceFile {
public:
    TraceFile();
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // What the server wrote so far; empty before its first line.
    std::string text() const;

private:
    TemporaryFolder m_runtime;
    TemporaryFolder m_state;
    TemporaryFolder m_work;
    ScopedEnvironmentVariable m_runtimeVariable{"XDG_RUNTIME_DIR", m_runtime.path().c_str()};
    ScopedEnvironmentVariable m_stateVariable{"XDG_STATE_HOME", m_state.path().c_str()};
};

} // namespace testing_support
