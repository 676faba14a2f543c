/*
 * Subscribes to the trace server and turns its events into rows of a list widget. FinalConstruct
 * creates a separate sink object and advises it; its calls come back through OnNewTraceLine, which
 * needs a live widget to show anything. The cookie and the server pointer are given up together,
 * by connectionGone when the server ends or by FinalRelease when the control does. A host's put of
 * BorderVisible and a loaded stream take the same path through put_BorderVisible, so property
 * sinks can refuse either.
 */
#include "Components/Trace/TorvoTraceWnd/CTraceWindow.h"

#include "Components/Trace/TorvoTraceWnd/TraceApplicationText.h"
#include "Components/Trace/TorvoTraceWnd/TraceListWidget.h"
#include "Platform/Com/Activation.h"
#include "Platform/Com/local/SinkWatch.h"
#include "Shared/QtApartment/QtApartmentPump.h"
#include "Shared/Trace/TraceProxy.h"

#include <cstring>

namespace torvotracewnd {

using namespace TorvoTraceWnd;

namespace {

// Version, width and height at 4 bytes each, then the variant type and the Boolean at 2 each: 4 +
// 4 + 4 + 2 + 2 = 16.
constexpr std::size_t streamSize = 16;

void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Checks no bounds, so the caller must know that offset + width lies within bytes. D8 13 00 00 at
// width 4 gives 0x13D8, which is 5080.
std::uint32_t readLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int width)
{
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

} // namespace

// requestEdit and notifyChanged look up the IPropertyNotifySink point by its identifier, so it has
// to stay in this list.
CTraceWindow::CTraceWindow() : ConnectionPointContainerImpl({IID__ITraceWindowEvents, IID_IPropertyNotifySink}) {}

std::span<const com::InterfaceEntry> CTraceWindow::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CTraceWindow, ITraceWindow>(),
        com::interfaceEntryVia<CTraceWindow, IDispatch, ITraceWindow>(),
        com::interfaceEntry<CTraceWindow, IPersistStreamInit>(),
        com::interfaceEntry<CTraceWindow, IConnectionPointContainer>(),
        com::interfaceEntry<CTraceWindow, IControlWidget>(),
    };
    return map;
}

std::span<const CTraceWindow::Member> CTraceWindow::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::propertyPut<&CTraceWindow::put_BorderVisible>(u"BorderVisible", DISPID_BORDERVISIBLE),
        Member::propertyGet<&CTraceWindow::get_BorderVisible>(u"BorderVisible", DISPID_BORDERVISIBLE),
    };
    return members;
}

HRESULT CTraceWindow::FinalConstruct()
{
    kvshared::TraceProxy::registerFactory();
    kvshared::QtApartmentPump::install();
    // A failure here or in the activation below still answers S_OK, leaving a control that works
    // but shows no trace lines.
    if (FAILED(com::ComObject<CTraceWindowSink>::create(m_sink)))
        return S_OK;
    m_sink->attach(this);
    if (FAILED(CoCreateInstance(TorvoTrace::CLSID_TraceClass, nullptr, CLSCTX_ALL, TorvoTrace::IID_ITrace,
                                m_pTrace.putVoid())))
        return S_OK;
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    // The watch is set up once Advise has succeeded, and is tied to m_alive because its callback
    // captures this.
    if (SUCCEEDED(m_pTrace.queryInterface(container)) &&
        SUCCEEDED(container->FindConnectionPoint(TorvoTrace::IID__ITraceEvents, point.put())) &&
        SUCCEEDED(point->Advise(static_cast<IDispatch*>(m_sink.get()), &m_dwCookie)))
        com::SinkWatch::dropWhenGone(m_pTrace.get(), m_alive, [this] { connectionGone(); });
    return S_OK;
}

void CTraceWindow::connectionGone()
{
    // Nothing is unadvised, as the other end no longer exists. With m_pTrace empty, isConnected
    // turns false and FinalRelease returns before its own Unadvise.
    m_dwCookie = 0;
    m_pTrace.reset();
    if (m_wndList)
        m_wndList->addLine(u"TorvoTraceWnd", connectionGoneText, TorvoTrace::typeWarning);
}

void CTraceWindow::FinalRelease()
{
    // Comes before the early return and the Unadvise: the server may still hold the sink, and a
    // line arriving after this finds no window to call.
    if (m_sink)
        m_sink->detach();
    if (!m_pTrace)
        return;
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    if (SUCCEEDED(m_pTrace.queryInterface(container)) &&
        SUCCEEDED(container->FindConnectionPoint(TorvoTrace::IID__ITraceEvents, point.put())))
        point->Unadvise(m_dwCookie);
    m_dwCookie = 0;
    m_pTrace.reset();
}

QWidget* CTraceWindow::widget(QWidget* parent)
{
    // m_wndList is a QPointer, so it turns null when the host deletes the widget, and the next
    // call makes a new, empty one. While a widget exists, parent is ignored.
    if (!m_wndList)
        m_wndList = new TraceListWidget(parent);
    return m_wndList;
}

void CTraceWindow::OnNewTraceLine(const BSTR& Application, const BSTR& Line, LONG Type)
{
    if (!m_wndList)
        return;
    m_wndList->addLine(TraceApplicationText::normalise(std::u16string(Application.view())),
                       std::u16string(Line.view()), Type);
}

HRESULT CTraceWindow::requestEdit(DISPID dispid)
{
    bool refused = false;
    connectionPoint(IID_IPropertyNotifySink).fire(
        [&](IUnknown* sink) {
            com::ComPtr<IPropertyNotifySink> notify;
            // A sink without the interface has no say and counts as consenting.
            if (FAILED(sink->QueryInterface(IID_IPropertyNotifySink, notify.putVoid())))
                return S_OK;
            // E_ABORT only serves to end the firing. If it went on, a later sink that agrees would
            // overwrite refused with false.
            refused = notify->OnRequestEdit(dispid) == S_FALSE;
            return refused ? E_ABORT : S_OK;
        },
        com::FiringPolicy::stopAtFirstFailure);
    return refused ? S_FALSE : S_OK;
}

void CTraceWindow::notifyChanged(DISPID dispid)
{
    connectionPoint(IID_IPropertyNotifySink).fire(
        [&](IUnknown* sink) {
            com::ComPtr<IPropertyNotifySink> notify;
            if (SUCCEEDED(sink->QueryInterface(IID_IPropertyNotifySink, notify.putVoid())))
                notify->OnChanged(dispid);
            return S_OK;
        },
        com::FiringPolicy::continuePastFailures);
}

// The property has no other effect: it changes no border.
HRESULT CTraceWindow::put_BorderVisible(VARIANT_BOOL vbool)
{
    // A refusal leaves both the value and the dirty flag as they were.
    if (requestEdit(DISPID_BORDERVISIBLE) == S_FALSE)
        return S_FALSE;
    // Stored before the notification, so that a sink reading the property from OnChanged gets the
    // new value.
    m_bBorderVisible = vbool;
    m_dirty = true;
    notifyChanged(DISPID_BORDERVISIBLE);
    if (m_wndList)
        m_wndList->update();
    return S_OK;
}

// Any nonzero stored value reads back as VARIANT_TRUE: a put of 1 gives -1.
HRESULT CTraceWindow::get_BorderVisible(VARIANT_BOOL* pbool)
{
    if (!pbool)
        return E_POINTER;
    *pbool = m_bBorderVisible != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CTraceWindow::InitNew()
{
    return S_OK;
}

HRESULT CTraceWindow::IsDirty()
{
    return m_dirty ? S_OK : S_FALSE;
}

// A stream shorter than its version says is refused whole; BorderVisible is set through the property's put,
// with its notifications.
HRESULT CTraceWindow::Load(const std::vector<std::uint8_t>& stream)
{
    // The size test comes first so that the version is read within bounds. A version above 1808 is
    // refused; a lower one is read with this same layout.
    if (stream.size() < sizeof streamVersion || readLittleEndian(stream, 0, 4) > streamVersion ||
        stream.size() < streamSize)
        return E_FAIL;
    m_cx = readLittleEndian(stream, 4, 4);
    m_cy = readLittleEndian(stream, 8, 4);
    // Bytes 12 and 13, the variant type, are skipped. FF FF at 14 becomes -1, VARIANT_TRUE.
    VARIANT value = VARIANT::fromBool(static_cast<VARIANT_BOOL>(readLittleEndian(stream, 14, 2)));
    DISPID named = DISPID_PROPERTYPUT;
    // Automation expects the new value of a property put as an argument named DISPID_PROPERTYPUT.
    DISPPARAMS parameters{&value, &named, 1, 1};
    VARIANT ignored;
    return Invoke(DISPID_BORDERVISIBLE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters, &ignored,
                  nullptr, nullptr);
}

HRESULT CTraceWindow::Save(std::vector<std::uint8_t>* stream, BOOL clearDirty)
{
    if (!stream)
        return E_POINTER;
    // Whatever the caller left in the vector is dropped; the writes below must keep the order of
    // the offsets Load reads.
    stream->clear();
    putLittleEndian(*stream, streamVersion, 4);
    putLittleEndian(*stream, m_cx, 4);
    putLittleEndian(*stream, m_cy, 4);
    putLittleEndian(*stream, VT_BOOL, 2);
    putLittleEndian(*stream, m_bBorderVisible != 0 ? 0xFFFF : 0, 2);
    if (clearDirty)
        m_dirty = false;
    return S_OK;
}

} // namespace torvotracewnd
