#pragma once
// Coin's database, made once for a target that reads scenes and given back at exit, or the leak check would take
// its types and fields for leaks.

#include <Inventor/SoDB.h>

#include <cstdlib>

namespace kelvanefuzz {

inline void initCoinDatabase()
{
    static const bool initialised = (SoDB::init(), std::atexit(&SoDB::finish) == 0);
    static_cast<void>(initialised);
}

} // namespace kelvanefuzz
