#pragma once
// The trace window control: shows every line that any component reports to the trace server while it is
// connected, one row each, in the order they arrive, and a row of its own when its connection to the trace server
// has gone, after which no lines come. Of the stock control it keeps BorderVisible with its property-change
// notifications and its 16-byte stream.

#include "Components/Trace/TorvoTraceWnd/CTraceWindowSink.h"
#include "Components/Trace/TorvoTraceWnd/TorvoTraceWndInterfaces.h"
#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Ui/IControlWidget.h"

#include <QPointer>

#include <memory>

namespace torvotracewnd {

class TraceListWidget;

using TorvoTraceWnd::ITraceWindow;

class CTraceWindow : public com::ObjectRoot,
                     public com::DispatchImpl<CTraceWindow, ITraceWindow>,
                     public com::ConnectionPointContainerImpl,
                     public IPersistStreamInit,
                     public IControlWidget {
public:
    static constexpr std::uint32_t streamVersion = 1808;
    // Two inches square in HIMETRIC units (0.01 mm), until the host sets another extent.
    static constexpr std::uint32_t defaultExtent = 5080;

    CTraceWindow();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CTraceWindow>;
    static std::span<const Member> dispatchMembers();

    // Connects to the trace server; creating the control succeeds whether that works or not.
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT put_BorderVisible(VARIANT_BOOL vbool) override;
    HRESULT get_BorderVisible(VARIANT_BOOL* pbool) override;

    HRESULT InitNew() override;
    HRESULT IsDirty() override;
    HRESULT Load(const std::vector<std::uint8_t>& stream) override;
    HRESULT Save(std::vector<std::uint8_t>* stream, BOOL clearDirty) override;

    QWidget* widget(QWidget* parent) override;

    // A line that arrives while the control has no window is lost.
    void OnNewTraceLine(const BSTR& Application, const BSTR& Line, LONG Type);

    bool isConnected() const { return m_pTrace != nullptr; }

    static constexpr const char16_t* connectionGoneText =
        u"The connection to the trace server has gone: lines reported from now on are not shown.";

private:
    // The trace server's process has gone, or closed the connection: the control is no longer connected.
    void connectionGone();
    // S_FALSE when a property-notify sink refuses the change.
    HRESULT requestEdit(DISPID dispid);
    void notifyChanged(DISPID dispid);

    com::ComPtr<com::ComObject<CTraceWindowSink>> m_sink;
    DWORD m_dwCookie = 0;
    com::ComPtr<TorvoTrace::ITrace> m_pTrace;
    QPointer<TraceListWidget> m_wndList;
    std::int32_t m_bBorderVisible = 0;
    std::uint32_t m_cx = defaultExtent;
    std::uint32_t m_cy = defaultExtent;
    bool m_dirty = false;
    // Expires with the control: a connection that ends afterwards finds nothing to tell.
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

} // namespace torvotracewnd
