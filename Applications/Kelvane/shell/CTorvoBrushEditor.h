#pragma once
// The brush-table editor control, called by dispatch id.

#include "Applications/Kelvane/shell/CControlWnd.h"

namespace kelvane {

class CTorvoBrushEditor : public CControlWnd {
public:
    bool Create(const QString& className, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                int id);

    void strBrushHeadings(const QString& headings) const;
    LONG Open(const QString& path) const;
    LONG SaveAs(const QString& path) const;
    LONG ConfigureBrushtable() const;
    LONG CanUndo() const;
    LONG CanRedo() const;
    LONG Undo() const;
    LONG Redo() const;
    LONG OffsetSelection() const;
    LONG Copy() const;
    LONG Paste() const;
    LONG Cut() const;
    LONG IsModified() const;
    void SetReadOnly(SHORT readOnly) const;
    SHORT GetReadOnly() const;
    void EditBrushValues(SHORT brush, SHORT applicator) const;
    QString GetBrushValues(SHORT brush, SHORT applicator) const;
    LONG SetActiveBrushTable(const QString& table) const;
    LONG Print() const;
    void AboutBox() const;
};

} // namespace kelvane
