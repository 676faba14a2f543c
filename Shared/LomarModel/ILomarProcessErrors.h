#pragma once
// Where the model reports process errors of a program line (events outside their move); the main
// program shows them in its output window with the active document's path.

#include <string>

namespace kelvane {

class ILomarProcessErrors {
public:
    virtual ~ILomarProcessErrors() = default;
    // lineNumber counts from 1.
    virtual void AddProcessError(int lineNumber, const std::string& category, const std::string& message) = 0;
};

} // namespace kelvane
