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
    // The detail may hold NUL bytes of the input.
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::fwrite(detail.data(), 1, detail.size(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace kelvanefuzz
