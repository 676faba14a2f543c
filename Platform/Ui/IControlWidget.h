#pragma once
// What a control object answers besides its own interfaces: the QWidget that shows it, for its host to place.
// The control makes the widget when it is first asked for it (its activation); the host owns it from then on,
// and deleting it ends the activation: the next request makes a new one.

#include "Platform/Com/Unknown.h"

class QWidget;

struct IControlWidget : IUnknown {
    virtual QWidget* widget(QWidget* parent) = 0;

protected:
    ~IControlWidget() = default;
};
COM_INTERFACE_ID(IControlWidget, "6C2F3B1E-3D0A-4C55-9E7B-4B1D2A9F0C11")
