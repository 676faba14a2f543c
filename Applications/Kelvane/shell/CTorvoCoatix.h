#pragma once
// The paint process server's process-window control, found by its ProgID and called by dispatch id.

#include "Applications/Kelvane/shell/CControlWnd.h"

namespace kelvane {

class CTorvoCoatix : public CControlWnd {
public:
    // False, without a message of its own, when the ProgID names no registered class.
    bool Create(const QString& className, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                int id);

    // The instruction the control shows, or null for none.
    void SetInstruction(IUnknown* instruction) const;

    static const CLSID& GetClsid() { return s_clsid; }

private:
    // Looked up from the ProgID by the first Create.
    static CLSID s_clsid;
};

} // namespace kelvane
