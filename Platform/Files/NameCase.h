#pragma once
// The case rule of names the system compares (files, paths, registry keys and values, command-line switches),
// as Windows compares them: without regard to the case of ASCII and Latin-1 letters, kept as written.

#include <string>
#include <string_view>

namespace platform {

class NameCase {
public:
    // The form names are compared in: UTF-16 with ASCII and Latin-1 letters in upper case. NTFS and the
    // registry order names by their upper-case forms, so '_' sorts after the letters.
    static std::u16string folded(std::string_view utf8);
    // One UTF-16 unit in that upper-case form; every other unit unchanged, so lengths and positions stay.
    static char16_t upperCase(char16_t unit);
    static bool equal(std::string_view left, std::string_view right);
    // Order of folded forms; names that fold alike fall back to their bytes, so the order is total.
    static bool less(std::string_view left, std::string_view right);
};

} // namespace platform
