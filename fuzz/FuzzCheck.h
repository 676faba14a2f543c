#pragma once
// What a fuzz target asserts: a broken invariant prints what differs and aborts, so libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelvanefuzz {

inline void require(bool holds, const char* what, const std::string& detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}

} // namespace kelvanefuzz
