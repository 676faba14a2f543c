/*
 * Maps each cookie to a class and its factory under one mutex: registering adds an entry, revoking
 * removes it, and createInstance finds a factory by CLSID and calls it with the mutex free.
 */
#include "Platform/Com/local/ClassObjectTable.h"

#include "Platform/Com/ComPtr.h"

#include <map>
#include <mutex>

namespace {

struct RegisteredClass {
    CLSID clsid;
    com::ComPtr<IClassFactory> factory;
};

std::mutex& tableMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<DWORD, RegisteredClass>& table()
{
    static std::map<DWORD, RegisteredClass> classes;
    return classes;
}

// Read and advanced only under tableMutex().
DWORD nextCookie = 1;

com::ComPtr<IClassFactory> factoryOf(REFCLSID clsid)
{
    std::lock_guard lock(tableMutex());
    // The map runs in cookie order: if cookies 1 and 3 name the same class, 1 answers until it is
    // revoked.
    for (const auto& [cookie, registered] : table()) {
        if (registered.clsid == clsid)
            return registered.factory;
    }
    return nullptr;
}

} // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD, DWORD, DWORD* cookie)
{
    if (!classObject || !cookie)
        return E_POINTER;
    com::ComPtr<IClassFactory> factory;
    if (FAILED(classObject->QueryInterface(IID_IClassFactory, factory.putVoid())))
        return E_NOINTERFACE;
    std::lock_guard lock(tableMutex());
    *cookie = nextCookie++;
    table()[*cookie] = {clsid, factory};
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    // Declared before the lock and so destroyed after it: a final Release runs the factory's code
    // without the mutex held.
    com::ComPtr<IClassFactory> released;
    std::lock_guard lock(tableMutex());
    const auto found = table().find(cookie);
    if (found == table().end())
        return E_INVALIDARG;
    released = std::move(found->second.factory);
    table().erase(found);
    return S_OK;
}

namespace com {

HRESULT ClassObjectTable::createInstance(REFCLSID clsid, IUnknown** object)
{
    *object = nullptr;
    // This reference keeps the factory alive if another thread revokes it during CreateInstance.
    const ComPtr<IClassFactory> factory = factoryOf(clsid);
    if (!factory)
        return CLASS_E_CLASSNOTAVAILABLE;
    return factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(object));
}

} // namespace com
