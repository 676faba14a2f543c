#pragma once
// The "Error" message box of the table servers, through the prompt service; a host without one (a
// program without a window) gets the text on the standard error stream.

#include <string>

namespace csvline {

class ErrorBox {
public:
    static void show(const std::string& text);
};

} // namespace csvline
