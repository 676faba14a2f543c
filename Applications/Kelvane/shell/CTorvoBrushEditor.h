/*
 * Puts the brush-table editor control behind a C++ class that serves two kinds of caller. The
 * methods marked override can be reached through an interface without knowing this class, the rest
 * only through the class itself.
 */
#pragma once
// The brush-table editor control, called by dispatch id.

#include "Applications/Kelvane/document/IEditorControls.h"
#include "Applications/Kelvane/shell/CControlWnd.h"

namespace kelvane {

// The class adds no fields of its own. What the methods change lives in the control, which is why
// even Undo, Paste and SetReadOnly can be const.
class CTorvoBrushEditor : public CControlWnd, public IBrushEditorControl {
public:
    bool Create(const QString& className, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                int id);

    // Despite its prefix this is a method that takes the headings, not a string member.
    void strBrushHeadings(const QString& headings) const override;
    LONG Open(const QString& path) const override;
    LONG SaveAs(const QString& path) const override;
    LONG ConfigureBrushtable() const override;
    LONG CanUndo() const;
    LONG CanRedo() const;
    LONG Undo() const;
    LONG Redo() const;
    LONG OffsetSelection() const;
    LONG Copy() const;
    LONG Paste() const;
    LONG Cut() const;
    LONG IsModified() const override;
    void SetReadOnly(SHORT readOnly) const override;
    SHORT GetReadOnly() const override;
    void EditBrushValues(SHORT brush, SHORT applicator) const override;
    QString GetBrushValues(SHORT brush, SHORT applicator) const override;
    LONG SetActiveBrushTable(const QString& table) const override;
    LONG Print() const;
    void AboutBox() const;
};

} // namespace kelvane
