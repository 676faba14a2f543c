/*
 * Hosts a COM control as a Qt widget and calls it by dispatch id. CreateControl activates the
 * class and asks it for its widget, and stores both only when every step has worked. Method calls
 * and property access all pass through invoke, which throws a ComError without a control. At most
 * one event sink is connected at a time, and the destructor disconnects it before the widget is
 * deleted.
 */
#include "Applications/Kelvane/shell/CControlWnd.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ComError.h"
#include "Platform/Ui/IControlWidget.h"

#include <iterator>
#include <vector>

namespace kelvane {

CControlWnd::~CControlWnd()
{
    // Disconnected first, so that deleting the widget can fire no event into the sink.
    if (m_eventPoint)
        m_eventPoint->Unadvise(m_eventCookie);
    delete m_window.data();
}

bool CControlWnd::advise(const IID& events, IDispatch* sink)
{
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    if (!m_control || FAILED(m_control->QueryInterface(IID_IConnectionPointContainer, container.putVoid())) ||
        FAILED(container->FindConnectionPoint(events, point.put())) || FAILED(point->Advise(sink, &cookie)))
        return false;
    // The old sink is dropped only after the new one is connected, so a failed call leaves the
    // earlier connection in place. The cookie is valid only for the point that issued it, which is
    // why the two are replaced together.
    if (m_eventPoint)
        m_eventPoint->Unadvise(m_eventCookie);
    m_eventPoint = std::move(point);
    m_eventCookie = cookie;
    return true;
}

bool CControlWnd::CreateControl(const CLSID& clsid, const QString& windowName, bool visible, const QRect& rect,
                                QWidget* parent, int id)
{
    com::ComPtr<IDispatch> control;
    com::ComPtr<IControlWidget> host;
    // The class must offer IControlWidget beside IDispatch. Until the end both are held in locals,
    // so an early return releases them and leaves the members as they were.
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, com::interfaceId<IDispatch>(), control.putVoid())) ||
        !control || FAILED(control->QueryInterface(com::interfaceId<IControlWidget>(), host.putVoid())) || !host)
        return false;
    QWidget* window = host->widget(parent);
    if (!window)
        return false;
    window->setObjectName(QString::number(id));
    window->setWindowTitle(windowName);
    window->setGeometry(rect);
    window->setVisible(visible);
    m_control = std::move(control);
    m_window = window;
    return true;
}

void CControlWnd::InvokeHelper(DISPID dispid, std::initializer_list<VARIANT> arguments, VARIANT* result) const
{
    invoke(dispid, DISPATCH_METHOD, arguments, result);
}

void CControlWnd::SetProperty(DISPID dispid, const VARIANT& value) const
{
    invoke(dispid, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

VARIANT CControlWnd::GetProperty(DISPID dispid) const
{
    VARIANT result;
    invoke(dispid, DISPATCH_PROPERTYGET, {}, &result);
    return result;
}

QString CControlWnd::textOf(const VARIANT& value)
{
    VARIANT converted;
    // A number comes back as its text; a value that has no text form gives an empty string.
    if (FAILED(value.ChangeTypeTo(VT_BSTR, converted)))
        return {};
    const std::u16string_view characters = converted.bstrVal().view();
    return QString::fromUtf16(characters.data(), static_cast<int>(characters.size()));
}

LONG CControlWnd::longResult(DISPID dispid, std::initializer_list<VARIANT> arguments) const
{
    VARIANT result;
    InvokeHelper(dispid, arguments, &result);
    VARIANT converted;
    // The conversion accepts a control that answers in another numeric type, and 0 stands for a
    // result that cannot be converted.
    return SUCCEEDED(result.ChangeTypeTo(VT_I4, converted)) ? converted.lVal() : 0;
}

SHORT CControlWnd::shortResult(DISPID dispid, std::initializer_list<VARIANT> arguments) const
{
    VARIANT result;
    InvokeHelper(dispid, arguments, &result);
    VARIANT converted;
    return SUCCEEDED(result.ChangeTypeTo(VT_I2, converted)) ? converted.iVal() : 0;
}

void CControlWnd::invoke(DISPID dispid, WORD flags, std::initializer_list<VARIANT> arguments, VARIANT* result) const
{
    if (!m_control)
        throw com::ComError(E_POINTER);
    // The dispatch interface takes its arguments last first.
    std::vector<VARIANT> reversed(std::rbegin(arguments), std::rend(arguments));
    DISPID putId = DISPID_PROPERTYPUT;
    // For the arguments offset, percentage the array holds percentage at 0 and offset at 1. It
    // belongs to the vector, which has to live until Invoke returns.
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // IDispatch requires the new value of a property put to be a named argument with the id
    // DISPID_PROPERTYPUT; the other calls pass no names.
    if (flags == DISPATCH_PROPERTYPUT) {
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
    }
    // Takes the result when the caller wants none, so the control gets a valid place to write to
    // in either case.
    VARIANT ignored;
    com::ComError::check(m_control->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                           result ? result : &ignored, nullptr, nullptr));
}

} // namespace kelvane
