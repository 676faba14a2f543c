#pragma once
// A main window for the document code that still finds the frame through the application instead of its
// links (the touch-up asks only whether there is one); it answers as an application without a main window.

#include "Applications/Kelvane/document/NoFrame.h"
#include "Platform/App/CMDIFrameWnd.h"

namespace kelvane_testing {

class LookedUpMainWindow : public platform::app::CMDIFrameWnd, public kelvane::NoFrame {
public:
    bool HasMainWindow() const override { return true; }
};

} // namespace kelvane_testing
