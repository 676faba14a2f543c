/*
 * Wraps the offset panel's COM control, turning typed calls into property access and method calls
 * by dispatch id. Create comes first, as it makes the control the other calls talk to. Reads
 * convert the variant they get to the wanted type and give zero when that fails.
 */
#include "Applications/Kelvane/shell/COffsetLinear.h"

#include "Components/Controls/QorOffsetPanel/QorOffsetPanelInterfaces.h"

namespace kelvane {

namespace dispid = QOROFFSETPANELLib::dispid::IOffsetLinear;

bool COffsetLinear::Create(const QString& windowName, bool visible, const QRect& rect, QWidget* parent, int id)
{
    return CreateControl(QOROFFSETPANELLib::CLSID_OffsetLinear, windowName, visible, rect, parent, id);
}

void COffsetLinear::SetEnable(bool enable) const
{
    SetProperty(dispid::Enable, VARIANT(enable));
}

void COffsetLinear::SetIncrementalValue(double increment) const
{
    SetProperty(dispid::IncrementalValue, VARIANT(increment));
}

double COffsetLinear::doubleProperty(DISPID member) const
{
    VARIANT converted;
    // A failed conversion gives 0.0, which the caller cannot tell from a true zero offset.
    return SUCCEEDED(GetProperty(member).ChangeTypeTo(VT_R8, converted)) ? converted.dblVal() : 0.0;
}

double COffsetLinear::GetOffsetX() const
{
    return doubleProperty(dispid::OffsetX);
}

double COffsetLinear::GetOffsetY() const
{
    return doubleProperty(dispid::OffsetY);
}

double COffsetLinear::GetOffsetZ() const
{
    return doubleProperty(dispid::OffsetZ);
}

long COffsetLinear::GetCoordinateSystem() const
{
    VARIANT converted;
    // 0 is neither of the two documented systems, so it stands for a failed read.
    return SUCCEEDED(GetProperty(dispid::CoordinateSystem).ChangeTypeTo(VT_I4, converted)) ? converted.lVal() : 0;
}

void COffsetLinear::ResetValues() const
{
    InvokeHelper(dispid::ResetValues, {});
}

} // namespace kelvane
