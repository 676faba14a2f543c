#pragma once
// Tells in the main window's status bar why a command of a view could not act. Nothing happens for a view that
// is not in a main window.

#include <string>

namespace platform::app {
class CView;
}

namespace kelvane {

void ShowViewStatus(const platform::app::CView& view, const std::string& text);

} // namespace kelvane
