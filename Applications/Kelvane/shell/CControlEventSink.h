/*
 * Receives the events a control fires and forwards them to one function. The interface map answers
 * both IDispatch and the event interface of the template argument with the same object, so a
 * control may ask the sink for either. Set the handler before connecting the sink: an event that
 * arrives without one is dropped and still reports S_OK.
 */
#pragma once
// A host's sink of one dispatch event interface of a hosted control: each event goes to the handler with its
// dispatch id and arguments.

#include "Platform/Com/Dispatch.h"
#include "Platform/Com/ObjectRoot.h"

#include <functional>

namespace kelvane {

template <const IID& Events>
class CControlEventSink : public com::ObjectRoot, public IDispatch {
public:
    using Handler = std::function<void(DISPID, const DISPPARAMS&)>;

    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<CControlEventSink, IDispatch>(),
            com::interfaceEntryFor<CControlEventSink, IDispatch>(Events),
        };
        return map;
    }

    void SetHandler(Handler handler) { m_handler = std::move(handler); }

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // The handler takes a reference, so an event without parameters gets this empty list in
        // place of a null pointer.
        static const DISPPARAMS none{};
        if (m_handler)
            m_handler(dispid, parameters ? *parameters : none);
        return S_OK;
    }

private:
    Handler m_handler;
};

} // namespace kelvane
