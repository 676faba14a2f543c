#pragma once
// The contract of the trace window control TorvoTraceWnd: its interface, identifiers, and the stock control
// interfaces it keeps (property-change notification and its 16-byte stream).

#include "Platform/Com/Dispatch.h"

#include <cstdint>
#include <vector>

namespace TorvoTraceWnd {

inline constexpr GUID LIBID_TorvoTraceWnd = com::guid("59888EC3-3BBB-4D2C-B35C-A72FACFF74FB");
// The module's AppID shares the type library's identifier.
inline constexpr GUID APPID_TorvoTraceWnd = LIBID_TorvoTraceWnd;
inline constexpr CLSID CLSID_CTraceWindow = com::guid("0AB648BB-C755-4175-82AE-59AAC81CF4B1");

// The stock property BorderVisible.
inline constexpr DISPID DISPID_BORDERVISIBLE = -519;

struct ITraceWindow : IDispatch {
    virtual HRESULT put_BorderVisible(VARIANT_BOOL vbool) = 0;
    virtual HRESULT get_BorderVisible(VARIANT_BOOL* pbool) = 0;

protected:
    ~ITraceWindow() = default;
};
COM_INTERFACE_ID(ITraceWindow, "79987C88-4D6D-4116-A049-2656962B158F")

// The control's event interface: it has no members and nothing is fired on it.
inline constexpr IID IID__ITraceWindowEvents = com::guid("595290CB-71CA-4333-B64D-AB471F0904DC");

} // namespace TorvoTraceWnd

// The stock sink of property changes: a sink may refuse a change (S_FALSE from OnRequestEdit).
struct IPropertyNotifySink : IUnknown {
    virtual HRESULT OnChanged(DISPID dispid) = 0;
    virtual HRESULT OnRequestEdit(DISPID dispid) = 0;

protected:
    ~IPropertyNotifySink() = default;
};
COM_INTERFACE_ID(IPropertyNotifySink, "9BFBBC02-EFF1-101A-84ED-00AA00C8AD2A")

// The control's persistence, the bytes of its stream in place of an IStream.
struct IPersistStreamInit : IUnknown {
    virtual HRESULT InitNew() = 0;
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(const std::vector<std::uint8_t>& stream) = 0;
    virtual HRESULT Save(std::vector<std::uint8_t>* stream, BOOL clearDirty) = 0;

protected:
    ~IPersistStreamInit() = default;
};
COM_INTERFACE_ID(IPersistStreamInit, "7FD52380-4E07-101B-AE2D-08002B2EC713")
