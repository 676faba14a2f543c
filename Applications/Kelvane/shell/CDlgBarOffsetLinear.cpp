/*
 * Hosts the offset control in a dock widget and carries its offsets to the active program
 * document. CreatePanel makes the control, sets its step and then connects an event sink that
 * points back to this bar; the destructor cuts both links. OnApply reads the coordinate system and
 * the three offsets from the control, hands them to the document and resets the panel.
 */
#include "Applications/Kelvane/shell/CDlgBarOffsetLinear.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/modeldoc/IApplicationState.h"
#include "Applications/Kelvane/shell/COffsetLinearEventSink.h"
#include "Components/Controls/QorOffsetPanel/QorOffsetPanelInterfaces.h"
#include "Platform/Com/ComError.h"
#include "Shared/Trace/TraceMessage.h"

#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr LONG traceError = 2;
// The panel's size on its dialog template, in pixels.
constexpr int panelWidth = 108;
constexpr int panelHeight = 200;

} // namespace

CDlgBarOffsetLinear::CDlgBarOffsetLinear(IApplicationState& application, QWidget* parent)
    : QDockWidget("Linear Offset Panel", parent), m_application(application), m_inside(new QWidget(this))
{
    // QMainWindow stores and restores dock widgets by object name, so this name has to stay the
    // same for a saved layout to find the bar.
    setObjectName(QString::number(barId));
    setWidget(m_inside);
}

CDlgBarOffsetLinear::~CDlgBarOffsetLinear()
{
    // The sink is reference counted and may be held by the control as well, so it is parted from
    // this bar before the connection ends.
    if (m_sink)
        m_sink->detach();
    if (m_eventPoint)
        m_eventPoint->Unadvise(m_eventCookie);
}

void CDlgBarOffsetLinear::CreatePanel()
{
    // A second call finds the panel and does nothing. After a failed Create the bar stays empty
    // and the call may be repeated.
    if (hasPanel() ||
        !m_wndOffsetLinear.Create("", true, QRect(0, 0, panelWidth, panelHeight), m_inside, controlId))
        return;
    auto* layout = new QVBoxLayout(m_inside);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_wndOffsetLinear.GetSafeHwnd());
    layout->addStretch();
    // Has an effect only once the control exists, so it must follow Create.
    SetIncrementalValue(defaultIncrement);
    connectEvents();
}

void CDlgBarOffsetLinear::connectEvents()
{
    com::ComPtr<IConnectionPointContainer> container;
    IUnknown* control = m_wndOffsetLinear.GetControlUnknown();
    // The order matters: the control is tested before it is queried, and the container is used
    // only after the query succeeded. Any failure leaves the panel in place without events.
    if (FAILED(com::ComObject<COffsetLinearEventSink>::create(m_sink)) || !control ||
        FAILED(control->QueryInterface(IID_IConnectionPointContainer, container.putVoid())) ||
        FAILED(container->FindConnectionPoint(QOROFFSETPANELLib::DIID__IOffsetLinearEvents, m_eventPoint.put())))
        return;
    m_sink->attach(this);
    m_eventPoint->Advise(static_cast<IDispatch*>(m_sink.get()), &m_eventCookie);
}

// The getters go straight to the control without a test of their own; OnApply checks hasPanel()
// before it calls them.
long CDlgBarOffsetLinear::GetCoordinateSystem() const
{
    return m_wndOffsetLinear.GetCoordinateSystem();
}

double CDlgBarOffsetLinear::GetOffsetX() const
{
    return m_wndOffsetLinear.GetOffsetX();
}

double CDlgBarOffsetLinear::GetOffsetY() const
{
    return m_wndOffsetLinear.GetOffsetY();
}

double CDlgBarOffsetLinear::GetOffsetZ() const
{
    return m_wndOffsetLinear.GetOffsetZ();
}

void CDlgBarOffsetLinear::EnablePanel(bool enable)
{
    if (hasPanel())
        m_wndOffsetLinear.SetEnable(enable);
}

void CDlgBarOffsetLinear::SetIncrementalValue(double increment)
{
    if (hasPanel())
        m_wndOffsetLinear.SetIncrementalValue(increment);
}

// Only a program document takes the offsets; any other active document leaves the panel as it is.
void CDlgBarOffsetLinear::OnApply()
{
    auto* document = dynamic_cast<CKelvaneDoc*>(m_application.GetActiveProgramDocument());
    if (!document || !hasPanel())
        return;
    try {
        CKelvaneDoc::LinearOffset offset;
        offset.coordinateSystem = GetCoordinateSystem();
        offset.x = GetOffsetX();
        offset.y = GetOffsetY();
        offset.z = GetOffsetZ();
        document->OffsetSelectionFromPanel(offset);
        // Comes last, so that when reading or moving throws a ComError the panel is not reset and
        // the error is only traced.
        m_wndOffsetLinear.ResetValues();
    } catch (const com::ComError& error) {
        kvshared::TraceMessage(traceError, "CDlgBarOffsetLinear::OnApply: %s", error.what());
    }
}

} // namespace kelvane
