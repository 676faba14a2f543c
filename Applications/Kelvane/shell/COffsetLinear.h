#pragma once
// The linear offset panel control, created by its class identifier and called by dispatch id.

#include "Applications/Kelvane/shell/CControlWnd.h"

namespace kelvane {

class COffsetLinear : public CControlWnd {
public:
    // False, without a message of its own, when the class is not registered.
    bool Create(const QString& windowName, bool visible, const QRect& rect, QWidget* parent, int id);

    void SetEnable(bool enable) const;
    void SetIncrementalValue(double increment) const;
    double GetOffsetX() const;
    double GetOffsetY() const;
    double GetOffsetZ() const;
    // 1 tool frame ("T"), 2 work object ("O").
    long GetCoordinateSystem() const;
    void ResetValues() const;

private:
    double doubleProperty(DISPID dispid) const;
};

} // namespace kelvane
