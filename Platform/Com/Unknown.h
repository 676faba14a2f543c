#pragma once
// IUnknown, the root of every interface, and the link from an interface type to its identifier.

#include "Platform/Com/Guid.h"

namespace com {

// Chooses an interface's identifier by exact type, so that a derived interface without an identifier of
// its own does not silently answer with its base's.
template <typename Interface>
struct InterfaceTag {};

// The identifier of an interface declared with COM_INTERFACE_ID.
template <typename Interface>
constexpr const IID& interfaceId()
{
    return interfaceIdOf(InterfaceTag<Interface>{});
}

} // namespace com

// Declares IID_<Interface> and binds it to the interface type; use in the interface's namespace, after it.
#define COM_INTERFACE_ID(Interface, text)                                                                           \
    inline constexpr IID IID_##Interface = com::guid(text);                                                         \
    constexpr const IID& interfaceIdOf(com::InterfaceTag<Interface>) { return IID_##Interface; }

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
COM_INTERFACE_ID(IUnknown, "00000000-0000-0000-C000-000000000046")
