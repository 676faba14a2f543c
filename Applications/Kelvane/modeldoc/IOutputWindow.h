#pragma once
// What a document writes to the main frame's output window.

#include <memory>
#include <string>

namespace kelvane {

struct COutputError;

class IOutputWindow {
public:
    virtual ~IOutputWindow() = default;
    // A line of the user log (it carries its own line end); show brings the bar up.
    virtual void AddMessage(const std::string& text, bool show) = 0;
    // The syntax-error tab; show brings the bar up.
    virtual void AddSyntaxError(std::unique_ptr<COutputError> record, bool show) = 0;
    virtual void ClearSyntaxErrors() = 0;
    virtual void ShowOutputTab(int tab, bool show) = 0;
    // Empties the "Process Errors" tab.
    virtual void ClearProcessErrors() = 0;
};

} // namespace kelvane
