#pragma once
// Checks a typed cell before it is stored: an emptied cell becomes 0, a channel value must be a number not
// above its channel's maximum, a comment must not hold "]". A refused cell stays in editing with the focus; a
// refused number gives way to the cell's last value, selected to be typed over.

#include <QStyledItemDelegate>

#include <string>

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
    void KeepEditing(QLineEdit& editor, const std::u16string& message) const;
    static bool EndsEditing(QEvent* event);
    bool TabInSelection(QLineEdit& editor, QEvent* event);

    CBrushGridBase& m_sheet;
    bool m_checking = false;
};

} // namespace torvobrush
