#pragma once
// The contract of the test component library: what the tests create by ProgID and call.

#include "Platform/Com/Dispatch.h"

namespace kvtest {

struct IWidget : IDispatch {
    // Returns the text it was given: a null string comes back null, an empty one empty.
    virtual HRESULT Echo(const BSTR& text, BSTR* result) = 0;
    virtual HRESULT IsNullText(const BSTR& text, VARIANT_BOOL* isNull) = 0;
    virtual HRESULT get_Count(LONG* count) = 0;
    virtual HRESULT put_Count(LONG count) = 0;
    // Fails with E_INVALIDARG, leaving description as the thread's error information.
    virtual HRESULT Fail(const BSTR& description) = 0;

protected:
    ~IWidget() = default;
};
COM_INTERFACE_ID(IWidget, "6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D01")

inline constexpr DISPID dispidEcho = 1;
inline constexpr DISPID dispidIsNullText = 2;
inline constexpr DISPID dispidCount = 3;
inline constexpr DISPID dispidFail = 4;

inline constexpr CLSID CLSID_Widget = com::guid("6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D10");
// A second class of the library, registered with a threading model and marked as a control.
inline constexpr CLSID CLSID_Gauge = com::guid("6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D11");

} // namespace kvtest
