#pragma once
// Where the model reports a failed call to a plug-in; the main program passes it to its trace
// service.

#include <string>

namespace kelvane {

class ILomarTrace {
public:
    virtual ~ILomarTrace() = default;
    virtual void TraceError(const std::string& text) = 0;
};

} // namespace kelvane
