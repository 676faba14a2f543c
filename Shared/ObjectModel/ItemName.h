#pragma once
// How the object model compares the names of items, types and instructions: without regard to case, the
// same in every locale.

#include <string>
#include <string_view>

namespace kvshared {

class ItemName {
public:
    static bool equal(std::u16string_view left, std::u16string_view right);
    // The order of the name-keyed collections: without regard to case, and among names equal but for case
    // the one with a lower-case letter at the first difference first. Only equal names are equivalent.
    static bool before(std::u16string_view left, std::u16string_view right);
    // ASCII and Latin-1 letters in upper case.
    static std::u16string upper(std::u16string_view text);
};

} // namespace kvshared
