/*
 * Answers late-bound calls in two steps: GetIDsOfNames turns a name into an identifier, and Invoke
 * turns that identifier and the call flags into a table entry, whose invoke function unpacks the
 * arguments and runs the member. Lookups scan Derived::dispatchMembers() in order, so the first
 * match wins. The class holds no data of its own.
 */
#pragma once
// IDispatch of a class, answered from the class's static member table (see DispatchMember.h):
//
//     class CProgram : public com::ObjectRoot, public com::DispatchImpl<CProgram, IProgram> { ... };
//
// Invoke returns the member's own result, so success codes such as 1413 reach the caller unchanged; a
// failure is also given in EXCEPINFO::scode when the caller asks for it.

#include "Platform/Com/DispatchMember.h"
#include "Platform/Com/DispatchNames.h"

#include <span>

namespace com {

// Derived must inherit from this class with itself as the argument, because Invoke casts this to
// Derived. Interface must be IDispatch or derive from it.
template <typename Derived, typename Interface = IDispatch>
class DispatchImpl : public Interface {
public:
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override
    {
        if (typeInfo)
            *typeInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT nameCount, LCID, DISPID* dispids) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if (!names || !dispids || nameCount == 0)
            return E_INVALIDARG;
        const Member* member = memberNamed(names[0]);
        // Every slot is filled even after a miss: an unknown member with one parameter name gives
        // -1, -1 and DISP_E_UNKNOWNNAME. The -1 for a parameter equals DISPID_UNKNOWN.
        dispids[0] = member ? member->dispid : DISPID_UNKNOWN;
        HRESULT hr = member ? S_OK : DISP_E_UNKNOWNNAME;
        for (UINT i = 1; i < nameCount; ++i) {
            const int position = member ? parameterPosition(*member, names[i]) : -1;
            dispids[i] = position;
            if (position < 0)
                hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT Invoke(DISPID dispid, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        const Member* member = memberFor(dispid, flags);
        if (!member)
            return DISP_E_MEMBERNOTFOUND;
        // Null parameters count as a call without arguments. DispatchCall keeps a reference, so
        // the fallback is a lasting object.
        static const DISPPARAMS noArguments;
        const HRESULT hr = member->invoke(static_cast<Derived&>(*this),
                                          DispatchCall(parameters ? *parameters : noArguments, result, argumentError));
        // Only scode is filled in, and the failure itself is returned, not DISP_E_EXCEPTION.
        if (FAILED(hr) && exception)
            exception->scode = hr;
        return hr;
    }

private:
    using Member = DispatchMember<Derived>;

    // Any accessor's entry will do when a property's get and put share one identifier, since
    // Invoke chooses between them by its flags.
    static const Member* memberNamed(const char16_t* name)
    {
        if (!name)
            return nullptr;
        for (const Member& member : Derived::dispatchMembers()) {
            if (DispatchNames::namesMember(name, member.name, member.kind))
                return &member;
        }
        return nullptr;
    }
    // Parameter names may sit on any accessor of the member's identifier.
    static int parameterPosition(const Member& named, const char16_t* name)
    {
        for (const Member& member : Derived::dispatchMembers()) {
            if (member.dispid != named.dispid || !name)
                continue;
            const int position = DispatchNames::parameterPosition(name, member.parameterNames);
            if (position >= 0)
                return position;
        }
        return -1;
    }
    static const Member* memberFor(DISPID dispid, WORD flags)
    {
        for (const Member& member : Derived::dispatchMembers()) {
            // One shared flag bit is enough. A caller passing DISPATCH_METHOD |
            // DISPATCH_PROPERTYGET (0x3) reaches either a method (0x1) or a get (0x2), but a put
            // (0x4) is skipped.
            if (member.dispid == dispid && (member.kind & flags) != 0)
                return &member;
        }
        return nullptr;
    }
};

} // namespace com
