#pragma once
// The base of an object class: its reference count and the table of interfaces QueryInterface answers.
// A class derives from ObjectRoot and its interfaces and lists them in a static interfaceMap():
//
//     static std::span<const com::InterfaceEntry> interfaceMap()
//     {
//         static constexpr com::InterfaceEntry map[] = {
//             com::interfaceEntry<CProgram, IProgram>(),
//             com::interfaceEntryVia<CProgram, IItem, IProgram>(),
//             com::interfaceEntryVia<CProgram, IDispatch, IProgram>(),
//         };
//         return map;
//     }
//
// The first entry is the object's identity (its IUnknown). ComObject<Class> completes the class.

#include "Platform/Com/Unknown.h"

#include <atomic>
#include <span>
#include <thread>

namespace com {

struct InterfaceEntry {
    const IID* iid;
    IUnknown* (*cast)(void* object);
};

template <typename Class, typename Interface>
constexpr InterfaceEntry interfaceEntry()
{
    return {&interfaceId<Interface>(), [](void* object) -> IUnknown* {
                return static_cast<Interface*>(static_cast<Class*>(object));
            }};
}

// An interface reached through one of several bases that all derive from it (IDispatch of a class with
// several dual interfaces, a base interface of the default one).
template <typename Class, typename Interface, typename Path>
constexpr InterfaceEntry interfaceEntryVia()
{
    return {&interfaceId<Interface>(), [](void* object) -> IUnknown* {
                return static_cast<Interface*>(static_cast<Path*>(static_cast<Class*>(object)));
            }};
}

// An identifier answered with an interface of another type: an event sink answers the identifier of each
// dispatch event interface it hears with its IDispatch.
template <typename Class, typename Interface>
constexpr InterfaceEntry interfaceEntryFor(const IID& iid)
{
    return {&iid, [](void* object) -> IUnknown* { return static_cast<Interface*>(static_cast<Class*>(object)); }};
}

class ObjectRoot {
public:
    ObjectRoot() = default;
    ObjectRoot(const ObjectRoot&) = delete;
    ObjectRoot& operator=(const ObjectRoot&) = delete;

    // Runs once the object holds its first reference; a failure destroys it.
    HRESULT FinalConstruct() { return S_OK; }
    // Runs as the last reference goes, while the object is still whole.
    void FinalRelease() {}

    // The thread the object lives on: calls from other processes run only there.
    std::thread::id creatingThread() const { return m_creatingThread; }

protected:
    ~ObjectRoot() = default;

    ULONG internalAddRef() { return ++m_referenceCount; }
    ULONG internalRelease() { return --m_referenceCount; }
    static HRESULT internalQueryInterface(void* object, std::span<const InterfaceEntry> map, REFIID iid,
                                          void** result);

private:
    std::atomic<ULONG> m_referenceCount{0};
    std::thread::id m_creatingThread = std::this_thread::get_id();
};

} // namespace com
