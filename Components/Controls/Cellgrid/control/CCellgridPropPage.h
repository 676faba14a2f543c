#pragma once
// The control's property page, created by its class identifier: the host hands it the control through
// SetObjects and places the page it makes, whose "Table Headings:" field edits the property strHeadings.

#include "Components/Controls/Cellgrid/control/CellgridInterfaces.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Ui/IControlWidget.h"

namespace cellgridcontrol {

class CCellgridPropPage : public com::ObjectRoot, public IControlWidget, public CELLGRIDLib::ICellgridPropPage {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();

    HRESULT SetObjects(ULONG count, IUnknown* const* objects) override;
    // Null until a control was given. The page holds the control while it lives; a finished edit of the field
    // sets the property.
    QWidget* widget(QWidget* parent) override;

private:
    com::ComPtr<CELLGRIDLib::_DCellgrid> m_control;
};

} // namespace cellgridcontrol
