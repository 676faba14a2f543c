#pragma once
// Whether a program line declares data ("[LOCAL] VAR|PERS|CONST type name..."), with its type word and
// whether it declares an array.

#include <string>
#include <string_view>

namespace torvolomar {

struct StorageClass {
    std::u16string typeWord;
    bool isArray = false;

    // False for a line that is no declaration.
    bool ParseStorageClass(std::u16string_view text);
};

} // namespace torvolomar
