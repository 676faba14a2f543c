#pragma once
// The class object of an object class: creates ComObject<Class> instances.

#include "Platform/Com/ClassFactory.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ObjectRoot.h"

namespace com {

template <typename Class>
class ClassFactoryImpl : public ObjectRoot, public IClassFactory {
public:
    static std::span<const InterfaceEntry> interfaceMap()
    {
        static constexpr InterfaceEntry map[] = {interfaceEntry<ClassFactoryImpl, IClassFactory>()};
        return map;
    }

    // Aggregation is not offered: no client of this layer builds an object out of others.
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return ComObject<Class>::createFor(iid, object);
    }
    HRESULT LockServer(BOOL lock) override
    {
        if (lock)
            Module::instance().Lock();
        else
            Module::instance().Unlock();
        return S_OK;
    }

    // The class object asked for iid; each one holds the module while it lives.
    static HRESULT getClassObject(REFIID iid, void** object)
    {
        return ComObject<ClassFactoryImpl>::createFor(iid, object);
    }
};

// The class object of Class through a function that is not inline, so that a server's class table can name
// it while the class's header declares it an extern template and the class's own source file instantiates
// it: the table's file then compiles none of the class.
template <typename Class>
HRESULT classObject(REFIID iid, void** object)
{
    return ClassFactoryImpl<Class>::getClassObject(iid, object);
}

} // namespace com
