#pragma once
// Counts the GL calls a program makes through the GL library's most used entry points: the program's own
// definitions of them stand before the library's (the executable exports them), count, and pass each call on.
// Entry points Coin or the driver reach through glXGetProcAddress are not seen.

#include <cstdint>

namespace scene_test {

struct GLCallCount {
    // Immediate-mode primitives (glBegin), bitmaps (glBitmap), array draws (glDrawArrays, glMultiDrawArrays,
    // glDrawElements), those of quads among them (names' and markers' glyphs), and every counted call, those
    // included.
    std::uint64_t primitives = 0;
    std::uint64_t bitmaps = 0;
    std::uint64_t arrayDraws = 0;
    std::uint64_t quadDraws = 0;
    std::uint64_t calls = 0;

    static GLCallCount Now();
};

GLCallCount operator-(const GLCallCount& later, const GLCallCount& earlier);

} // namespace scene_test
