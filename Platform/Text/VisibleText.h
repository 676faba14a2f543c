#pragma once
// Names read from files or folders that a user shows in a tree, a dialog or a window's title. A control
// character, an escape or a mark that turns the writing direction would act on the text around it or hide what
// the name really holds, and a byte that is no part of a UTF-8 character would show as the same replacement mark
// as any other; such a character or byte is shown as its code instead.

#include <string>
#include <string_view>

namespace platform {

class VisibleText {
public:
    // UTF-8 out: "\x1B" for a control character below 0x80 and for a byte that is no part of a UTF-8 character,
    // "\u202E" for a control character or mark above 0x80; the rest as it is.
    static std::string of(std::string_view text);
};

} // namespace platform
