#pragma once
// The trace server program: registration on -RegServer and -UnregServer, else serving the trace object
// until the last client has gone.

#include "Platform/Com/local/LocalServerMain.h"

namespace torvotrace {

class TorvoTraceServer : public com::LocalServerMain {
public:
    TorvoTraceServer();
};

} // namespace torvotrace
