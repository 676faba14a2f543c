#pragma once
// Names read from files that a user shows in a tree or a dialog. A control character, an escape or a mark that
// turns the writing direction would act on the text around it or hide what the name really holds; such a
// character is shown as its code instead.

#include <string>
#include <string_view>

namespace platform {

class VisibleText {
public:
    // UTF-8 in and out: "\x1B" for a control character below 0x80, "\u202E" for one above; the rest as it is.
    static std::string of(std::string_view text);
};

} // namespace platform
