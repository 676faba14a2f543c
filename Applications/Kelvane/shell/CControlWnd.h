#pragma once
// What the control wrappers share in place of the framework window that hosts an ActiveX control: the control
// is created by its class identifier and shows its own widget in the parent; its members are reached by
// dispatch id. A failing call throws com::ComError, as the framework's dispatch exception did.

#include "Applications/Kelvane/shell/CControlEventSink.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/Dispatch.h"
#include "Platform/Com/Variant.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <initializer_list>

namespace kelvane {

class CControlWnd {
public:
    CControlWnd() = default;
    CControlWnd(const CControlWnd&) = delete;
    CControlWnd& operator=(const CControlWnd&) = delete;
    virtual ~CControlWnd();

    // False, with no message, when the class is not registered or its object shows no widget.
    bool CreateControl(const CLSID& clsid, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                       int id);

    // The control's widget while it exists.
    QWidget* GetSafeHwnd() const { return m_window; }
    IUnknown* GetControlUnknown() const { return m_control.get(); }

    // A method call with the arguments in the caller's order; the result when result is given.
    void InvokeHelper(DISPID dispid, std::initializer_list<VARIANT> arguments, VARIANT* result = nullptr) const;
    void SetProperty(DISPID dispid, const VARIANT& value) const;
    VARIANT GetProperty(DISPID dispid) const;

    // The control's events of one interface go to the handler until the wrapper goes; false when the control
    // offers no such events.
    template <const IID& Events>
    bool AdviseEvents(typename CControlEventSink<Events>::Handler handler)
    {
        com::ComPtr<com::ComObject<CControlEventSink<Events>>> sink;
        if (FAILED(com::ComObject<CControlEventSink<Events>>::create(sink)))
            return false;
        sink->SetHandler(std::move(handler));
        return advise(Events, static_cast<IDispatch*>(sink.get()));
    }

protected:
    static VARIANT text(const QString& value) { return VARIANT(BSTR(value.toStdU16String())); }
    // The control's string as the host's text; the returned value owns it, so it goes with the value.
    static QString textOf(const VARIANT& value);
    // The call's 32-bit result.
    LONG longResult(DISPID dispid, std::initializer_list<VARIANT> arguments = {}) const;
    SHORT shortResult(DISPID dispid, std::initializer_list<VARIANT> arguments = {}) const;

private:
    void invoke(DISPID dispid, WORD flags, std::initializer_list<VARIANT> arguments, VARIANT* result) const;
    bool advise(const IID& events, IDispatch* sink);

    com::ComPtr<IDispatch> m_control;
    QPointer<QWidget> m_window;
    com::ComPtr<IConnectionPoint> m_eventPoint;
    DWORD m_eventCookie = 0;
};

} // namespace kelvane
