#pragma once
// Completes an object class: one reference count and one QueryInterface for all its interfaces, and a
// lock on the module for as long as the object lives (DllCanUnloadNow answers S_FALSE meanwhile).

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/Module.h"
#include "Platform/Com/ObjectThread.h"

#include <new>
#include <utility>

namespace com {

template <typename Class>
class ComObject final : public Class {
public:
    template <typename... Arguments>
    explicit ComObject(Arguments&&... arguments) : Class(std::forward<Arguments>(arguments)...)
    {
        Module::instance().Lock();
    }
    ~ComObject() { Module::instance().Unlock(); }

    HRESULT QueryInterface(REFIID iid, void** result) override
    {
        if (iid == IID_IObjectThread)
            return ObjectThread::answer(this->creatingThread(), result);
        return this->internalQueryInterface(static_cast<Class*>(this), Class::interfaceMap(), iid, result);
    }
    ULONG AddRef() override { return this->internalAddRef(); }
    ULONG Release() override
    {
        const ULONG remaining = this->internalRelease();
        if (remaining == 0) {
            // Keeps the count above 0 while the object tidies up, so that references it hands out and takes
            // back then do not destroy it twice.
            this->internalAddRef();
            this->FinalRelease();
            delete this;
        }
        return remaining;
    }

    // Creates the object holding one reference for the caller; FinalConstruct's failure is returned.
    template <typename... Arguments>
    static HRESULT create(ComPtr<ComObject>& object, Arguments&&... arguments)
    {
        object.reset();
        auto* created = new (std::nothrow) ComObject(std::forward<Arguments>(arguments)...);
        if (!created)
            return E_OUTOFMEMORY;
        ComPtr<ComObject> holder(created);
        const HRESULT hr = created->FinalConstruct();
        if (FAILED(hr))
            return hr;
        object = std::move(holder);
        return S_OK;
    }

    // Creates the object and asks it for iid.
    template <typename... Arguments>
    static HRESULT createFor(REFIID iid, void** result, Arguments&&... arguments)
    {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        ComPtr<ComObject> object;
        const HRESULT hr = create(object, std::forward<Arguments>(arguments)...);
        if (FAILED(hr))
            return hr;
        return object->QueryInterface(iid, result);
    }
};

} // namespace com
