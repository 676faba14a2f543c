/*
 * Gives the colour-change view a typed handle on its control and lets other code use part of it
 * through an interface. The calls hold no state here, so they are const even when they edit the
 * sequence.
 */
#pragma once
// The colour-change editor control, called by dispatch id.

#include "Applications/Kelvane/document/IEditorControls.h"
#include "Applications/Kelvane/shell/CControlWnd.h"

namespace kelvane {

class CTorvoColorChange : public CControlWnd, public IColorChangeControl {
public:
    bool Create(const QString& className, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                int id);

    LONG New() const override;
    LONG Open(const QString& path) const override;
    LONG SaveAs(const QString& path) const override;
    LONG ConfigureIOList() const;
    LONG IsModified() const override;
    void SetReadOnly(SHORT readOnly) const override;
    SHORT GetReadOnly() const override;
    LONG ScaleSequence() const;
    LONG Undo() const;
    LONG Redo() const;
    LONG Copy() const;
    LONG Paste() const;
    LONG InsertCopiedCells() const;
    // The return value is the control's own answer. Whether undo and redo are possible comes back
    // in the two references, nonzero for yes.
    LONG CanUndoRedo(SHORT& canUndo, SHORT& canRedo) const;
    LONG Delete() const;
    LONG DeleteCells() const;
    LONG AssignConfigurationFile(const QString& file) const;
    LONG UpdateConfigFile() const;
    LONG Print() const;
    void AboutBox() const;
};

} // namespace kelvane
