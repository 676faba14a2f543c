/*
 * Finds the colour change control among the objects it is given and builds the page's widget for
 * it, so SetObjects has to succeed before widget returns anything but null.
 */
#include "Components/Controls/TorvoColorChange/CColorChangePropPage.h"

#include "Components/Controls/TorvoColorChange/CTorvoColorChangePropPage.h"

namespace torvocolorchange {

std::span<const com::InterfaceEntry> CColorChangePropPage::interfaceMap()
{
    // Static, because the returned span still points into the array after the call.
    static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<CColorChangePropPage, IControlWidget>(),
                                                  com::interfaceEntry<CColorChangePropPage, IColorChangePropPage>()};
    return map;
}

HRESULT CColorChangePropPage::SetObjects(ULONG count, IUnknown* const* objects)
{
    // Dropped first, so a failed call leaves no earlier control behind; the loop then stops at the
    // first object that has the interface.
    m_control.reset();
    for (ULONG index = 0; objects && index < count && !m_control; ++index) {
        if (objects[index])
            objects[index]->QueryInterface(TORVOCOLORCHANGELib::DIID__DTorvoColorChange, m_control.putVoid());
    }
    return m_control ? S_OK : E_NOINTERFACE;
}

QWidget* CColorChangePropPage::widget(QWidget* parent)
{
    return m_control ? new CTorvoColorChangePropPage(*m_control, parent) : nullptr;
}

} // namespace torvocolorchange
