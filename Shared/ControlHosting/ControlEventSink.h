#pragma once
// The sink a dialog connects to the events of a control it hosts (the factory tree, the file list): each event
// is handed to the dialog by its dispid. The sink holds no counted reference to the dialog; the dialog
// disconnects it before it goes.

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/Dispatch.h"
#include "Platform/Com/ObjectRoot.h"

#include <functional>
#include <span>

namespace kvshared {

class ControlEventSink : public com::ObjectRoot, public IDispatch {
public:
    using Handler = std::function<void(DISPID dispid)>;

    static std::span<const com::InterfaceEntry> interfaceMap();

    // A sink connected to the events of source, or nothing when source fires no such events.
    static com::ComPtr<com::ComObject<ControlEventSink>> connect(IUnknown* source, REFIID events, Handler handler);
    void disconnect();

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    Handler m_handler;
    com::ComPtr<IConnectionPoint> m_point;
    DWORD m_dwCookie = 0;
};

} // namespace kvshared
