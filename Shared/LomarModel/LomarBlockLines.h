#pragma once
// Which lines of the text may open, close or break a module or routine. The model reads whole modules
// again only where such a line was or is edited: an edit of any other line changes one item at most.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class LomarBlockLines {
public:
    // Whether the text holds a block keyword anywhere, even where it would not count: a line that
    // does not is read the same inside any block.
    static bool MayBeBlockLine(const std::string& lineText);

    // The marks of a text read afresh.
    void Reset(const std::vector<bool>& marks);
    // Inserted lines are empty until they are read.
    void Insert(int line, int count);
    // Whether a removed line was marked; a line never marked counts as marked.
    bool Remove(int line, int count);
    // The line's mark before the change; a line never marked counts as marked.
    bool Update(int line, bool mark);

private:
    bool Holds(int line) const { return line >= 0 && line < static_cast<int>(m_marks.size()); }

    // A byte a line: a line inserted or removed near the start of a long program moves the marks below it in
    // one memory move, where packed bits would move one by one.
    std::vector<std::uint8_t> m_marks;
};

} // namespace kelvane
