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
    // Where an upper-case keyword first occurs in text, compared without regard to case; npos when it does not.
    static std::size_t findKeyword(std::u16string_view text, std::u16string_view upperKeyword);
};

} // namespace kvshared
