#pragma once
// The robtarget editor control of the point editor, called by dispatch id; each method's status is the
// control's and goes unused.

#include "Applications/Kelvane/shell/CControlWnd.h"

namespace kelvane {

class CTorvoRobtargetEditor : public CControlWnd {
public:
    bool Create(const QString& className, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                int id);

    void SetReadOnly(bool readOnly) const;
    void SetVisibleMask(LONG mask) const;
    void SetColumnNames(const QString& names) const;
    void SetColumnFormats(const QString& formats) const;
    void SetMachineMask(LONG mask) const;
    LONG GetState() const;
    LONG Copy() const;
    LONG Paste() const;
    LONG Offset() const;
    LONG Clip() const;
    LONG SetRobtargetData(IUnknown* data) const;
    LONG Synchronize() const;
    LONG ModelStopped() const;
    LONG SetValues() const;
    LONG Print() const;
};

} // namespace kelvane
