#pragma once
// What the brush-table and colour-change documents ask of the editor control of their first view. The views
// hold the controls; the documents reach them through these interfaces, which the control wrappers offer.

#include "Platform/Com/ComTypes.h"

#include <QString>

namespace kelvane {

class IBrushEditorControl {
public:
    virtual void strBrushHeadings(const QString& headings) const = 0;
    // 0 open, 1 failed.
    virtual LONG Open(const QString& path) const = 0;
    // 0 saved; any other result is a failed write.
    virtual LONG SaveAs(const QString& path) const = 0;
    // 0 when a table was configured.
    virtual LONG ConfigureBrushtable() const = 0;
    virtual LONG IsModified() const = 0;
    virtual void SetReadOnly(SHORT readOnly) const = 0;
    virtual SHORT GetReadOnly() const = 0;
    virtual void EditBrushValues(SHORT brush, SHORT applicator) const = 0;
    virtual QString GetBrushValues(SHORT brush, SHORT applicator) const = 0;
    // Nonzero when the table is not found.
    virtual LONG SetActiveBrushTable(const QString& table) const = 0;

protected:
    ~IBrushEditorControl() = default;
};

class IColorChangeControl {
public:
    virtual LONG New() const = 0;
    // 0 failed, otherwise open.
    virtual LONG Open(const QString& path) const = 0;
    // 0 failed, otherwise saved.
    virtual LONG SaveAs(const QString& path) const = 0;
    virtual LONG IsModified() const = 0;
    // A read-only text refuses every edit with the control's own message; opening a file resets it.
    virtual void SetReadOnly(SHORT readOnly) const = 0;
    virtual SHORT GetReadOnly() const = 0;

protected:
    ~IColorChangeControl() = default;
};

// A view that holds one of the controls; null while the control does not exist.
class IEditorControlView {
public:
    virtual IBrushEditorControl* BrushEditorControl() { return nullptr; }
    virtual IColorChangeControl* ColorChangeControl() { return nullptr; }

protected:
    ~IEditorControlView() = default;
};

} // namespace kelvane
