#pragma once
// The object whose one member a local-call benchmark calls: Echo (dispid 1) answers its argument.

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace platformbench {

inline constexpr CLSID CLSID_EchoObject = com::guid("5B0E4C1D-2A3F-4E6B-9C7D-8E9F0A1B2C3D");

class EchoObject : public com::ObjectRoot, public com::DispatchImpl<EchoObject> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<EchoObject>;
    static std::span<const Member> dispatchMembers();

    HRESULT Echo(const VARIANT& value, VARIANT* echoed);
};

} // namespace platformbench
