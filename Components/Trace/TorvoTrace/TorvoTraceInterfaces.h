#pragma once
// The contract of the trace server TorvoTrace: its interfaces, identifiers and line types.

#include "Platform/Com/Dispatch.h"

namespace TorvoTrace {

inline constexpr GUID LIBID_TorvoTrace = com::guid("2E50078F-991F-446A-B5CA-7CB41BCD8E28");
// The server program's AppID shares the type library's identifier.
inline constexpr GUID APPID_TorvoTrace = LIBID_TorvoTrace;
inline constexpr CLSID CLSID_TraceClass = com::guid("0E7601BA-5B06-4720-BD3D-D0B13B0B518D");

// The types clients send; the server writes and passes on any number unchanged.
enum enumTypes : LONG {
    typeInformation = 0,
    typeWarning = 1,
    typeError = 2,
    typeUnknown = 99,
};

// Trace(Application, Line, Type) is dispid 1; its parameters' dispids are 0, 1 and 2.
struct ITrace : IDispatch {
    virtual HRESULT Trace(const BSTR& Application, const BSTR& Line, LONG Type) = 0;

protected:
    ~ITrace() = default;
};
COM_INTERFACE_ID(ITrace, "3B805520-A2F6-4588-A676-0F7ADAA40194")

// The event interface, a dispatch interface: NewTraceLine(Application, Line, Type), dispid 1.
inline constexpr IID IID__ITraceEvents = com::guid("D7F547FA-4797-4240-B5FE-CEFBC3B466A5");
inline constexpr DISPID DISPID_Trace = 1;
inline constexpr DISPID DISPID_NewTraceLine = 1;

} // namespace TorvoTrace
