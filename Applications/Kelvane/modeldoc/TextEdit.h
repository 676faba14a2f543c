#pragma once
// One edit the program text reports (an insertion or a deletion between two positions), and how the model follows
// it: by reading again the lines it touched from the text as it stands. That holds only while the text is as this
// edit left it, so the edits of one undo step, told once the text has made them all, are followed this way only
// where none of them moves lines.

#include "Platform/WinTypes.h"

namespace kelvane {

class CLomarParser;

class TextEdit {
public:
    TextEdit(bool inserted, LONG startColumn, LONG startLine, LONG endLine)
        : m_inserted(inserted), m_startColumn(startColumn), m_startLine(startLine), m_endLine(endLine)
    {
    }

    bool StaysInItsLine() const { return m_startLine == m_endLine; }
    void FollowIn(CLomarParser& parser) const;

private:
    void followInsertion(CLomarParser& parser) const;
    void followDeletion(CLomarParser& parser) const;
    // The first line whose item the edit moves (or removes, with the lines a deletion joins).
    LONG firstMovedLine(const CLomarParser& parser) const;

    bool m_inserted;
    LONG m_startColumn;
    LONG m_startLine;
    LONG m_endLine;
};

} // namespace kelvane
