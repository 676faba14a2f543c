#pragma once
// The multi-line edit the grid lays over a cell to edit its text. It ends the edit when it loses
// the focus (cancelled when the focus leaves the grid), moves on to a neighbouring cell after Tab,
// Enter and the vertical arrows, and grows over the following cells as its text grows.

#include <QPlainTextEdit>

namespace cellgrid {

class CTableGrid;
class CTableGridWindow;

class CTableEdit : public QPlainTextEdit {
public:
    explicit CTableEdit(CTableGridWindow& gridWindow);

    // Shows the edit over rect in host and gives it the focus; a key above 0 is typed into it.
    void Open(QWidget& host, const QRect& rect, int key);
    void AutoSize();
    int LastKey() const { return m_lastKey; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override { return false; }

private:
    CTableGrid* grid() const;
    void prepare();
    // Ends this cell's edit: the focus goes back to the grid, which makes the edit lose it.
    void leave(bool cancelled, bool continueEditing, int nextColumn, int nextRow);
    bool focusLeftTheGrid() const;
    bool typeCharacter(QKeyEvent* event);
    QRect grownRect(const QRect& current) const;

    CTableGridWindow& m_gridWindow;
    bool m_cancelled = false;
    bool m_continue = false;
    int m_nextColumn = 0;
    int m_nextRow = 0;
    int m_lastKey = 0;
    bool m_autoSize = true;
    int m_startingHeight = 0;
    int m_currentHeight = 0;
};

} // namespace cellgrid
