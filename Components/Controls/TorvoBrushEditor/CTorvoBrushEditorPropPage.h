#pragma once
// The control's one property page, "General": a "&Light Colors" check box whose state the page keeps. The
// control has no property for it, so the box changes nothing.

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Ui/IControlWidget.h"

namespace torvobrush {

class CTorvoBrushEditorPropPage : public com::ObjectRoot, public IControlWidget {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();

    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    // The page; its check box holds this object (and so the module) for as long as it lives.
    QWidget* widget(QWidget* parent) override;

    bool GetLightColors() const { return m_bLightColors != 0; }

private:
    int m_bLightColors = 0;
};

} // namespace torvobrush
