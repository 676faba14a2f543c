#pragma once
// What the user is told when the program's text control fails or refuses a change: one box under the program's
// caption that gives the reason in words, where the control gave only its code.

#include <string>

namespace com {
class ComError;
}

namespace kelvane {

class TextControlError {
public:
    static std::string ReasonOf(const com::ComError& error);
    static void Show(const com::ComError& error);
};

} // namespace kelvane
