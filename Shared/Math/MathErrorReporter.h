#pragma once
// The math core shows two messages (a zero divisor, a singular matrix). It knows no user interface:
// the host installs a handler that shows them (the main program shows a message box with the caption
// "Error"); without one they go to the standard error stream.

#include <functional>
#include <string_view>

namespace kvmath {

class MathErrorReporter {
public:
    using Handler = std::function<void(std::string_view text)>;

    // An empty handler restores the standard error stream.
    static void setHandler(Handler handler);
    static void report(std::string_view text);
};

} // namespace kvmath
