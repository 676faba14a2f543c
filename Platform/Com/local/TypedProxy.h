#pragma once
// The base of a typed proxy: its own reference count, and the generic proxy it calls through. Its identity is
// the generic proxy's: QueryInterface of anything but its own interface goes there.
//
//     class ConnectionPointProxy final : public com::TypedProxy<IConnectionPoint> { ... };

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/Variant.h"

#include <atomic>
#include <iterator>
#include <vector>

namespace com {

template <typename Interface>
class TypedProxy : public Interface {
public:
    explicit TypedProxy(IDispatch* generic) : m_generic(generic) {}

    template <typename Proxy>
    static HRESULT create(IDispatch* generic, void** typed)
    {
        *typed = static_cast<Interface*>(new Proxy(generic));
        return S_OK;
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == interfaceId<Interface>()) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        return m_generic->QueryInterface(iid, object);
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        const ULONG remaining = --m_references;
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    virtual ~TypedProxy() = default;

    // A method call by dispid with the arguments in the caller's order.
    HRESULT invoke(DISPID dispid, std::initializer_list<VARIANT> arguments, VARIANT* result = nullptr)
    {
        std::vector<VARIANT> reversed(std::rbegin(arguments), std::rend(arguments));
        DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        VARIANT ignored;
        return m_generic->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                                 result ? result : &ignored, nullptr, nullptr);
    }
    IDispatch* generic() const { return m_generic.get(); }

private:
    ComPtr<IDispatch> m_generic;
    std::atomic<ULONG> m_references{1};
};

} // namespace com
