#pragma once
// The audit trail of a document's changes: the change log's entries, the reason the user gives and the files
// before and after. Without the change log's server installed nothing is kept.

#include <string>

namespace kelvane {

class IChangeLogger {
public:
    virtual ~IChangeLogger() = default;
    // An entry of the change log (target, action, message).
    virtual void Log(const std::string& target, const std::string& action, const std::string& message) = 0;
    // The reason the user gives for a change, asked for when the settings say so.
    virtual std::string GetReason(const std::string& category, int cancelable) = 0;
    // The files before and after a change (target, before, after) to the change log's comparison.
    virtual void Compare(const std::string& target, const std::string& fileBefore, const std::string& fileAfter) = 0;
};

} // namespace kelvane
