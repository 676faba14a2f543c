#pragma once
// How the model asks the user: the main program shows its message boxes and beeps. Without one set,
// messages are dropped and a question counts as not confirmed.

#include "Platform/Ui/PromptCodes.h"

#include <string>

namespace kelvane {

class ILomarPrompts {
public:
    virtual ~ILomarPrompts() = default;
    // style: MB_ buttons and icon; the answer is the chosen button's ID (IDOK, IDYES, ...). An empty caption
    // asks for the host's own, the one its questions carry.
    virtual int MessageBox(const std::string& text, const std::string& caption, UINT style) = 0;
    virtual void Beep() = 0;
};

} // namespace kelvane
