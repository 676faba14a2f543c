/*
 * Creates COM objects by name, reusing class factories kept in the innermost scope open on the
 * calling thread. Scopes form a stack through m_outer, so they must end in reverse order on the
 * thread that opened them. A nested scope starts with an empty map and does not see the factories
 * of the outer one.
 */
#include "Shared/ObjectModel/ClassCache.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/InstanceCreation.h"

namespace kvshared {

namespace {

thread_local ClassCache::Scope* activeScope = nullptr;

} // namespace

ClassCache::Scope::Scope() : m_outer(activeScope) { activeScope = this; }

ClassCache::Scope::~Scope() { activeScope = m_outer; }

HRESULT ClassCache::create(const char16_t* name, REFIID iid, void** object)
{
    if (!activeScope || !name)
        return com::InstanceCreation::create(name, iid, object);
    if (!object)
        return E_POINTER;
    *object = nullptr;
    auto found = activeScope->m_factories.find(std::u16string_view(name));
    if (found == activeScope->m_factories.end()) {
        CLSID clsid;
        com::ComPtr<IClassFactory> factory;
        HRESULT hr = CLSIDFromProgID(name, &clsid);
        if (SUCCEEDED(hr))
            hr = CoGetClassObject(clsid, CLSCTX_ALL, nullptr, IID_IClassFactory, factory.putVoid());
        if (FAILED(hr))
            return hr;
        found = activeScope->m_factories.emplace(name, std::move(factory)).first;
    }
    com::ComPtr<IUnknown> unknown;
    const HRESULT hr = found->second->CreateInstance(nullptr, IID_IUnknown, unknown.putVoid());
    if (FAILED(hr))
        return hr;
    // If the object lacks iid, the local reference is dropped on return and only the error
    // remains.
    return unknown->QueryInterface(iid, object);
}

} // namespace kvshared
