/*
 * Turns a member function's signature into a function that can be called with a DispatchCall, all
 * worked out at compile time. The factories fill a table entry through make, which derives the
 * argument count and instantiates invokeMethod for that member. At run time invokeWith checks the
 * count, reads the arguments into holders, calls the member, sets the result and writes [out]
 * values back, in that order. Parameter<P> decides for each parameter how it is read, passed and
 * returned.
 */
#pragma once
// One entry of a class's dispatch member table, in place of a type library:
//
//     using Member = com::DispatchMember<CProgram>;
//     static std::span<const Member> dispatchMembers()
//     {
//         static constexpr Member members[] = {
//             Member::method<&CProgram::Load>(u"Load", 1, u"strFile"),
//             Member::propertyGet<&CProgram::get_Line>(u"Line", 101),
//             Member::propertyPut<&CProgram::put_Line>(u"Line", 101),
//         };
//         return members;
//     }
//
// A member's last [out] pointer is its [out, retval] result (not for a put); every other parameter is one
// argument, an earlier [out] pointer being a VT_BYREF argument.

#include "Platform/Com/DispatchArgument.h"
#include "Platform/Com/DispatchCall.h"

#include <tuple>
#include <utility>

namespace com {

// Invokers take a Class object, so Method must belong to Class or to an accessible base of it.
template <typename Class>
struct DispatchMember {
    using Invoker = HRESULT (*)(Class& object, const DispatchCall& call);

    const char16_t* name;
    DISPID dispid;
    // A single DISPATCH_ flag, so a property's get and put need separate entries with the same
    // identifier.
    WORD kind;
    // The arguments a caller passes; the value of a put counts as one.
    UINT argumentCount;
    Invoker invoke;
    // Comma-separated, for GetIDsOfNames; may be null.
    const char16_t* parameterNames;

    // Method is a template argument, which gives each member its own invoker and lets the entry
    // hold a plain function pointer. It must be a non-const member function returning HRESULT, or
    // the deduction in argumentsOf fails.
    template <auto Method>
    static constexpr DispatchMember method(const char16_t* name, DISPID dispid, const char16_t* parameters = nullptr)
    {
        return make<Method, DISPATCH_METHOD>(name, dispid, parameters);
    }
    template <auto Method>
    static constexpr DispatchMember propertyGet(const char16_t* name, DISPID dispid,
                                                const char16_t* parameters = nullptr)
    {
        return make<Method, DISPATCH_PROPERTYGET>(name, dispid, parameters);
    }
    template <auto Method>
    static constexpr DispatchMember propertyPut(const char16_t* name, DISPID dispid,
                                                const char16_t* parameters = nullptr)
    {
        return make<Method, DISPATCH_PROPERTYPUT>(name, dispid, parameters);
    }
    template <auto Method>
    static constexpr DispatchMember propertyPutRef(const char16_t* name, DISPID dispid,
                                                   const char16_t* parameters = nullptr)
    {
        return make<Method, DISPATCH_PROPERTYPUTREF>(name, dispid, parameters);
    }

private:
    template <auto Method, WORD Kind>
    static constexpr DispatchMember make(const char16_t* name, DISPID dispid, const char16_t* parameters)
    {
        return {name, dispid, Kind, argumentsOf<Kind>(Method), &invokeMethod<Method, Kind>, parameters};
    }

    // The unnamed parameter only lets the compiler deduce Params. A method taking (BSTR, LONG*)
    // counts 2 - 1 = 1 argument; registered as a put, the same signature would count 2.
    template <WORD Kind, typename Owner, typename... Params>
    static constexpr UINT argumentsOf(HRESULT (Owner::*)(Params...))
    {
        return sizeof...(Params) - (hasResult<Kind, Params...>() ? 1 : 0);
    }

    template <WORD Kind, typename... Params>
    static constexpr bool hasResult()
    {
        // The empty list is tested first, because sizeof...(Params) - 1 would wrap around for it.
        if constexpr (sizeof...(Params) == 0 || Kind == DISPATCH_PROPERTYPUT || Kind == DISPATCH_PROPERTYPUTREF)
            return false;
        else
            return Parameter<std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>>::isOut;
    }

    template <auto Method, WORD Kind>
    static HRESULT invokeMethod(Class& object, const DispatchCall& call)
    {
        return invokeWith<Method, Kind>(object, call, Method);
    }

    template <auto Method, WORD Kind, typename Owner, typename... Params>
    static HRESULT invokeWith(Class& object, const DispatchCall& call, HRESULT (Owner::*)(Params...))
    {
        constexpr bool returnsResult = hasResult<Kind, Params...>();
        constexpr UINT argumentCount = sizeof...(Params) - (returnsResult ? 1 : 0);
        // Must come before any read: DispatchCall::argument indexes rgvarg without a check of its
        // own.
        HRESULT hr = call.checkArguments(argumentCount, Kind);
        if (FAILED(hr))
            return hr;
        // The tuple value-initializes its holders, so a LONG result starts at 0. It outlives the
        // call and the write-back, and its destructors let go of held interfaces on every return
        // path.
        std::tuple<typename Parameter<Params>::Holder...> holders;
        return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            hr = forEachArgument<argumentCount, Params...>(
                holders, [&]<typename P>(UINT position, auto& holder) { return readOne<P>(call, position, holder); });
            if (FAILED(hr))
                return hr;
            // On failure nothing has been written yet, so the caller's result and VT_BYREF targets
            // stay as they were.
            hr = (object.*Method)(Parameter<Params>::pass(std::get<Index>(holders))...);
            if (FAILED(hr))
                return hr;
            if constexpr (returnsResult) {
                using Last = std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>;
                // The result holder is the last one, just past the holders that take arguments.
                call.setResult(Parameter<Last>::result(std::get<sizeof...(Params) - 1>(holders)));
            }
            // By now the member has run and the result is set. A failed write-back replaces the
            // return value; otherwise the member's own code is kept, so S_FALSE stays S_FALSE.
            const HRESULT stored = forEachArgument<argumentCount, Params...>(
                holders, [&]<typename P>(UINT position, auto& holder) { return storeOne<P>(call, position, holder); });
            return FAILED(stored) ? stored : hr;
        }(std::index_sequence_for<Params...>{});
    }

    // Runs step for each parameter that takes an argument, in order, until one fails.
    template <UINT ArgumentCount, typename... Params, typename Holders, typename Step>
    static HRESULT forEachArgument(Holders& holders, Step step)
    {
        HRESULT hr = S_OK;
        // The comma fold runs left to right. With three parameters and ArgumentCount 2, steps run
        // for indexes 0 and 1, and index 2, the result, is passed over. After a failure the
        // remaining steps are skipped and hr keeps that failure.
        [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            ((hr = FAILED(hr) || Index >= ArgumentCount
                       ? hr
                       : step.template operator()<Params>(static_cast<UINT>(Index), std::get<Index>(holders))),
             ...);
        }(std::index_sequence_for<Params...>{});
        return hr;
    }

    template <typename P, typename Holder>
    static HRESULT readOne(const DispatchCall& call, UINT position, Holder& holder)
    {
        const VARIANT& argument = call.argument(position);
        // An [out] parameter before the result needs somewhere to write back to, so a by-value
        // argument is refused before the member runs. The target's current value is then read in,
        // except for an interface pointer, which starts from null.
        if constexpr (Parameter<P>::isOut) {
            if (!argument.isByRef())
                return call.rejectArgument(position, DISP_E_TYPEMISMATCH);
        }
        const HRESULT hr = Parameter<P>::read(argument, holder);
        return FAILED(hr) ? call.rejectArgument(position, hr) : S_OK;
    }

    template <typename P, typename Holder>
    static HRESULT storeOne(const DispatchCall& call, UINT position, const Holder& holder)
    {
        // An [in] holder is not written back, even when its argument was passed by reference and
        // the member changed its copy.
        if constexpr (Parameter<P>::isOut)
            return ValueConversion::storeThrough(call.argument(position), Parameter<P>::result(holder));
        else
            return S_OK;
    }
};

} // namespace com
