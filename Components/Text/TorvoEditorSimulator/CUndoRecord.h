#pragma once
// One recorded line operation of the editor simulator's undo history.

#include <string>

namespace torvoeditorsimulator {

struct CUndoRecord {
    enum Type { setLine = 1, insertLine = 2, deleteLine = 3, appendLine = 4 };

    int type = setLine;
    // 0-based; -1 for appendLine.
    int line = -1;
    std::u16string oldText;
    std::u16string newText;
    // 0 starts an undo step; above 0 the record belongs to the step of the record before it.
    int group = 0;
};

} // namespace torvoeditorsimulator
