#pragma once
// Creating objects by ProgID (or "{CLSID}") while a whole program is parsed: every creation through the
// component layer reads the registry store anew, which a parse of thousands of lines cannot afford. Inside
// a Scope each name is looked up once and its class object kept until the scope ends (so that the server
// can be unloaded again afterwards); outside any scope a creation is an ordinary one.
//
//     kvshared::ClassCache::Scope parsing;
//     kvshared::ClassCache::create(u"TorvoLomar.Robtarget", robtarget);

#include "Platform/Com/ClassFactory.h"
#include "Platform/Com/ComPtr.h"

#include <map>
#include <string>

namespace kvshared {

class ClassCache {
public:
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class ClassCache;
        // Nothing stored for a name that names no class: each attempt fails as the component layer answers.
        std::map<std::u16string, com::ComPtr<IClassFactory>, std::less<>> m_factories;
        Scope* m_outer;
    };

    static HRESULT create(const char16_t* name, REFIID iid, void** object);
    template <typename T>
    static HRESULT create(const char16_t* name, com::ComPtr<T>& object)
    {
        return create(name, com::interfaceId<T>(), object.putVoid());
    }
};

} // namespace kvshared
