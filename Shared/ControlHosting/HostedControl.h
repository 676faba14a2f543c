#pragma once
// A control of another server in a dialog: created by its ProgID, placed through IControlWidget.

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/IControlWidget.h"

namespace kvshared {

// The control's widget, with the interface the dialog calls in control; nothing (and control empty) when the
// control is not registered.
template <typename Interface>
QWidget* hostControl(const char16_t* progId, com::ComPtr<Interface>& control, QWidget* parent)
{
    com::ComPtr<IControlWidget> host;
    if (FAILED(com::InstanceCreation::create(progId, control)) || !control || FAILED(control.queryInterface(host)) ||
        !host) {
        control.reset();
        return nullptr;
    }
    return host->widget(parent);
}

} // namespace kvshared
