#pragma once
// The audit trail the control logs into during a test: the log server and the change log registered in the
// test's store, a runtime folder of its own (so the test talks to a log server of its own) and a log folder.

#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <string>
#include <vector>

namespace brusheditortest {

class BrushAuditTrail {
public:
    // Registers into the current temporary store, which must exist already.
    BrushAuditTrail();
    ~BrushAuditTrail();

    // Today's entries without their time and login: "application; target; action; message".
    std::vector<std::string> entries() const;

private:
    testing_support::TemporaryFolder m_runtime;
    testing_support::TemporaryFolder m_logs;
    testing_support::ScopedEnvironmentVariable m_runtimeVariable;
};

} // namespace brusheditortest
