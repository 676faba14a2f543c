#pragma once
// The grid edit control of the table edit dialog, called by dispatch id.

#include "Applications/Kelvane/shell/CControlWnd.h"

namespace kelvane {

class CCellgrid : public CControlWnd {
public:
    bool Create(const QString& className, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                int id);

    // 0 when the grid took the text.
    SHORT SetLineString(const QString& text) const;
    QString GetLineString() const;
    void OffsetSelection(double offset, LONG inPercentage) const;
    void UndoEdit() const;
    void RedoEdit() const;
    LONG CanUndo() const;
    LONG CanRedo() const;
    SHORT SetHeadings(const QString& headings) const;
};

} // namespace kelvane
