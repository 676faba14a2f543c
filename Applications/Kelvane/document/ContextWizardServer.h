#pragma once
// A program line edited by the context wizard server: the program object server reads the line into its item,
// the wizard edits the item, and the item gives its line back. The text view and the graphic view both ask it.

#include <string>

namespace kelvane {

struct ContextWizardAnswer {
    enum Outcome { unavailable, ok, cancel, fail };
    // unavailable: a server could not be created or the line has no item.
    Outcome outcome = unavailable;
    // The item's line after ok.
    std::string line;
    // Why no wizard took the line, in the user's words, after unavailable and fail.
    std::string reason;
};

// Throws com::ComError when a call into either server fails.
ContextWizardAnswer InvokeContextWizard(const std::string& lineText);

} // namespace kelvane
