#pragma once
// The appearance of a path painted with a brush: the colour of the user's brush colour table (colours
// 0x00BBGGRR, brush 1 at index 0) and the line width, and the label with the brush number that the
// incremental update reads back.

#include "Platform/WinTypes.h"

#include <array>

class SoGroup;

namespace kelvane {

class SharedSceneNodes;

class BrushMaterial {
public:
    static constexpr int kColorCount = 10;
    using ColorTable = std::array<DWORD, kColorCount>;

    // The label, material and line style are the shared nodes of their brush and colour.
    static void AddBrushMaterial(SoGroup* group, int brush, bool withLabel, const ColorTable& colors,
                                 SharedSceneNodes& shared);
};

} // namespace kelvane
