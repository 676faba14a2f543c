#pragma once
// The program: one modal dialog, and the program ends when it closes.

namespace evbrush {

class CEvbrushApp {
public:
    // Runs the dialog; false, so that the program ends with it.
    bool InitInstance();
};

} // namespace evbrush
