#pragma once
// One command of the graphic view, one step of the program text's undo history: the lines a command writes are
// taken back together by one Undo, for as long as the group lives.

namespace kelvane {

class CInventorLomarDocument;

class TextUndoGroup {
public:
    explicit TextUndoGroup(CInventorLomarDocument& document);
    ~TextUndoGroup();
    TextUndoGroup(const TextUndoGroup&) = delete;
    TextUndoGroup& operator=(const TextUndoGroup&) = delete;

private:
    CInventorLomarDocument& m_document;
};

} // namespace kelvane
