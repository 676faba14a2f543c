#pragma once
// The property page class of the control, created by its class identifier: the host hands it the control
// through SetObjects and places the "General" page it makes.

#include "Components/Controls/TorvoColorChange/TorvoColorChangeInterfaces.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Ui/IControlWidget.h"

namespace torvocolorchange {

using TORVOCOLORCHANGELib::IColorChangePropPage;

class CColorChangePropPage : public com::ObjectRoot, public IControlWidget, public IColorChangePropPage {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();

    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    HRESULT SetObjects(ULONG count, IUnknown* const* objects) override;
    // Null until a control was given.
    QWidget* widget(QWidget* parent) override;

private:
    com::ComPtr<TORVOCOLORCHANGELib::_DTorvoColorChange> m_control;
};

} // namespace torvocolorchange
