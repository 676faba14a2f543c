#pragma once
// How a member's C++ parameter travels in a VARIANT: an [in] value is converted from its argument, an
// [out] pointer receives into a holder whose value goes back as the result or through a VT_BYREF argument.
//
//   [in]:  const BSTR&, BSTR, LONG/int, long, UINT, double, VARIANT_BOOL (raw int16), const VARIANT&, VARIANT,
//          an interface pointer (converted with QueryInterface; empty or null gives a null pointer)
//   [out]: BSTR*, LONG*, long*, UINT*, double*, VARIANT_BOOL*, VARIANT*, an interface pointer's address

#include "Platform/Com/Variant.h"

#include <type_traits>

namespace com {

template <typename T>
inline constexpr bool isInterface = std::is_base_of_v<IUnknown, T>;

// The VARIANT kind of a plain value type.
template <typename T>
struct ValueKind;
template <> struct ValueKind<BSTR> { static constexpr VARTYPE vt = VT_BSTR; };
template <> struct ValueKind<int> { static constexpr VARTYPE vt = VT_I4; };
template <> struct ValueKind<long> { static constexpr VARTYPE vt = VT_I4; };
template <> struct ValueKind<unsigned> { static constexpr VARTYPE vt = VT_UI4; };
template <> struct ValueKind<double> { static constexpr VARTYPE vt = VT_R8; };
template <> struct ValueKind<VARIANT_BOOL> { static constexpr VARTYPE vt = VT_BOOL; };
template <> struct ValueKind<VARIANT> { static constexpr VARTYPE vt = VT_VARIANT; };

class ValueConversion {
public:
    // Reads an argument as T; a VT_BYREF argument is read through.
    template <typename T>
    static HRESULT read(const VARIANT& argument, T& value)
    {
        if constexpr (std::is_same_v<T, VARIANT>) {
            value = argument;
            return S_OK;
        } else {
            VARIANT converted;
            const HRESULT hr = readKind(argument, ValueKind<T>::vt, converted);
            if (FAILED(hr))
                return hr;
            value = extract<T>(converted);
            return S_OK;
        }
    }

    template <typename T>
    static VARIANT toVariant(const T& value)
    {
        if constexpr (std::is_same_v<T, VARIANT>)
            return value;
        else if constexpr (std::is_same_v<T, BSTR>)
            return VARIANT(value);
        else if constexpr (std::is_same_v<T, VARIANT_BOOL>)
            return VARIANT::fromBool(value);
        else if constexpr (std::is_same_v<T, unsigned>)
            return VARIANT::fromUi4(value);
        else if constexpr (std::is_same_v<T, double>)
            return VARIANT(value);
        else
            return VARIANT(static_cast<LONG>(value));
    }

    // The interface argument queried for iid: null for an empty or null argument.
    static HRESULT readInterface(const VARIANT& argument, REFIID iid, void** result);
    template <typename I>
    static VARIANT interfaceToVariant(I* value)
    {
        if constexpr (std::is_base_of_v<IDispatch, I>)
            return VARIANT(static_cast<IDispatch*>(value));
        else
            return VARIANT(static_cast<IUnknown*>(value));
    }
    // Writes an [out] value through a VT_BYREF argument, converted to the kind it points at.
    static HRESULT storeThrough(const VARIANT& reference, const VARIANT& value);

private:
    // A raw VT_I2 or VT_BOOL argument keeps its value for a VARIANT_BOOL parameter: 1 stays 1.
    static HRESULT readKind(const VARIANT& argument, VARTYPE kind, VARIANT& converted);

    template <typename T>
    static T extract(const VARIANT& converted)
    {
        if constexpr (std::is_same_v<T, BSTR>)
            return converted.bstrVal();
        else if constexpr (std::is_same_v<T, double>)
            return converted.dblVal();
        else if constexpr (std::is_same_v<T, VARIANT_BOOL>)
            return converted.boolVal();
        else if constexpr (std::is_same_v<T, unsigned>)
            return converted.ulVal();
        else
            return static_cast<T>(converted.lVal());
    }
};

// An [out] interface pointer: the reference the member hands over is let go once the result holds its own.
template <typename I>
struct ReceivedInterface {
    I* pointer = nullptr;
    ReceivedInterface() = default;
    ReceivedInterface(const ReceivedInterface&) = delete;
    ReceivedInterface& operator=(const ReceivedInterface&) = delete;
    ~ReceivedInterface()
    {
        if (pointer)
            pointer->Release();
    }
};

// Parameter<P>: the holder of a parameter of declared type P, and how it is filled, passed and returned.
template <typename P>
struct Parameter {
    using Value = std::remove_cvref_t<P>;
    static_assert(!std::is_pointer_v<Value>, "a pointer parameter is an [out] value or an interface pointer");
    static constexpr bool isOut = false;
    using Holder = Value;
    static HRESULT read(const VARIANT& argument, Holder& holder) { return ValueConversion::read(argument, holder); }
    static P pass(Holder& holder) { return holder; }
};

template <typename T>
struct Parameter<T*> {
    static constexpr bool isOut = !isInterface<T>;
    using Holder = std::conditional_t<isInterface<T>, ComPtr<T>, T>;
    static HRESULT read(const VARIANT& argument, Holder& holder)
    {
        if constexpr (isInterface<T>)
            return ValueConversion::readInterface(argument, interfaceId<T>(), holder.putVoid());
        else
            return ValueConversion::read(argument, holder);
    }
    static T* pass(Holder& holder)
    {
        if constexpr (isInterface<T>)
            return holder.get();
        else
            return &holder;
    }
    static VARIANT result(const Holder& holder) { return ValueConversion::toVariant(holder); }
};

template <typename I>
struct Parameter<I**> {
    static_assert(isInterface<I>, "only an interface pointer is returned through a pointer to a pointer");
    static constexpr bool isOut = true;
    using Holder = ReceivedInterface<I>;
    // An [in, out] interface is not taken from the caller: the member starts from null.
    static HRESULT read(const VARIANT&, Holder&) { return S_OK; }
    static I** pass(Holder& holder) { return &holder.pointer; }
    static VARIANT result(const Holder& holder) { return ValueConversion::interfaceToVariant(holder.pointer); }
};

} // namespace com
