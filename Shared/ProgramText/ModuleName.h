#pragma once
// The module name a program file's title gives. The title is the name as long as it is one of the language's
// (an ASCII letter, then letters, digits and underscores, at most 16 of them): a file the user named "2 door.prg"
// still has to load on the controller, whose compiler refuses "MODULE 2 door".

#include <string>
#include <string_view>

namespace kvtext {

class ModuleName {
public:
    // The longest name the controller's compiler keeps whole.
    static constexpr std::size_t maxLength = 16;

    // The title itself when it is a name; otherwise every character that a name cannot hold becomes "_", a name
    // that would not start with a letter starts with "M", and the result is cut to maxLength.
    static std::u16string FromFileTitle(std::u16string_view title);
};

} // namespace kvtext
