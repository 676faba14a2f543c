/*
 * Receives a COM control's events through IDispatch and passes each dispid to one handler, without
 * the event's arguments. connect finds the source's connection point, then advises it and keeps
 * the cookie that disconnect needs to end the connection.
 */
#include "Shared/ControlHosting/ControlEventSink.h"

#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"
#include "Components/Transfer/TorvoFTP/TorvoFTPInterfaces.h"

#include "Platform/Com/ConnectionPoint.h"

namespace kvshared {

std::span<const com::InterfaceEntry> ControlEventSink::interfaceMap()
{
    // Event interfaces of this kind are called through IDispatch alone, so a query for either
    // event id is answered with the IDispatch pointer. Events of a further interface need an entry
    // here, or a source that queries for that id gets no sink.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<ControlEventSink, IDispatch>(),
        com::interfaceEntryFor<ControlEventSink, IDispatch>(QorFactoryLib::DIID__IFactoryTreeEvents),
        com::interfaceEntryFor<ControlEventSink, IDispatch>(TorvoFTP::DIID__IShellListEvents),
    };
    return map;
}

com::ComPtr<com::ComObject<ControlEventSink>> ControlEventSink::connect(IUnknown* source, REFIID events,
                                                                        Handler handler)
{
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    com::ComPtr<com::ComObject<ControlEventSink>> sink;
    if (!source || FAILED(source->QueryInterface(com::interfaceId<IConnectionPointContainer>(), container.putVoid())) ||
        FAILED(container->FindConnectionPoint(events, point.put())) || !point ||
        FAILED(com::ComObject<ControlEventSink>::create(sink)))
        return {};
    // Set before Advise, so that an event fired straight away already finds its handler.
    sink->m_handler = std::move(handler);
    if (FAILED(point->Advise(static_cast<IDispatch*>(sink.get()), &sink->m_dwCookie)))
        return {};
    // Kept only once Advise has succeeded, so disconnect never hands back a cookie that was not
    // given.
    sink->m_point = point;
    return sink;
}

void ControlEventSink::disconnect()
{
    // The handler goes first, so an event that arrives during Unadvise reaches nobody. A second
    // call finds no point and does nothing.
    m_handler = {};
    if (m_point)
        m_point->Unadvise(m_dwCookie);
    m_point.reset();
}

HRESULT ControlEventSink::GetTypeInfoCount(UINT* count)
{
    // A count of 0 tells callers that there is no type information, in keeping with GetTypeInfo's
    // refusal.
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT ControlEventSink::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT ControlEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT ControlEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    // A copy: the handler may disconnect the sink.
    if (const Handler handler = m_handler)
        handler(dispid);
    return S_OK;
}

} // namespace kvshared
