#pragma once
// The locale identifier of each thread, held once per process: component libraries link their own copy of
// the language helper, and a language one of them sets must be the one every binary reads on that thread.

#include "Platform/WinTypes.h"

#include <optional>

namespace com {

class __attribute__((visibility("default"))) ThreadLocaleSlot {
public:
    // Nothing until the thread's locale was first set.
    static std::optional<DWORD> get();
    static void set(DWORD locale);
};

} // namespace com
