#pragma once
// One changed cell of the Modified sheet in the undo history. The records of one operation (a paste, a cut, an
// offset) share a group id and are undone and redone together.

#include <string>

namespace cellgridcontrol {

struct CUndoRecord {
    // -1 for a single edit; else the undo position when the operation began.
    int m_nGroupId = -1;
    int m_nColumn = 0;
    int m_nRow = 0;
    std::string m_strOldText;
    std::string m_strNewText;
};

} // namespace cellgridcontrol
