#pragma once
// Checks a typed cell before it is stored: an emptied cell becomes 0, a channel value must be a number not
// above its channel's maximum, a comment must not hold "]". A refused cell stays in editing.

#include <QStyledItemDelegate>

class QLineEdit;

namespace torvobrush {

class CBrushGridBase;

class CBrushCellDelegate : public QStyledItemDelegate {
public:
    explicit CBrushCellDelegate(CBrushGridBase& sheet);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    // False when the typed text is refused; the editor's text may have been replaced.
    bool Validate(QLineEdit& editor) const;
    static bool EndsEditing(QEvent* event);
    bool TabInSelection(QLineEdit& editor, QEvent* event);

    CBrushGridBase& m_sheet;
    bool m_checking = false;
};

} // namespace torvobrush
