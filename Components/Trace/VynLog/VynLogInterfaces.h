/*
 * Declares the two interfaces that CLog and CLogMedia implement, and the ids by which clients find
 * classes, interfaces and members. These values and the order of the virtual methods are a binary
 * contract: a change to either breaks clients built against the old ones.
 */
#pragma once
// The contract of the log server VynLog: its interfaces, identifiers and dispids. Calls cross processes by
// dispid, so a Log object answers the members of both its interfaces from one table: their dispids differ.

#include "Platform/Com/Dispatch.h"

namespace VYNLOGLib {

inline constexpr GUID LIBID_VYNLOGLib = com::guid("914C0128-4C0A-11D4-9B60-0006292EEC22");
inline constexpr GUID APPID_VynLog = com::guid("914C0129-4C0A-11D4-9B60-0006292EEC22");
inline constexpr CLSID CLSID_Log = com::guid("914C0135-4C0A-11D4-9B60-0006292EEC22");
inline constexpr CLSID CLSID_LogMedia = com::guid("914C0138-4C0A-11D4-9B60-0006292EEC22");

// ILog::LogMedia hands out this interface, so its name is needed before its definition.
struct ILogMedia;

struct ILog : IDispatch {
    virtual HRESULT Log(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                        const BSTR& bstrAction, const BSTR& bstrMsg) = 0;
    virtual HRESULT Read(LONG nElements, BSTR* bstrElements, LONG* nRetrieved) = 0;
    virtual HRESULT DeleteLogs() = 0;
    virtual HRESULT LogMedia(ILogMedia** ppLogMedia) = 0;

protected:
    // Protected and not virtual: an object cannot be deleted through an interface pointer, its
    // lifetime goes by Release.
    ~ILog() = default;
};
COM_INTERFACE_ID(ILog, "914C0134-4C0A-11D4-9B60-0006292EEC22")

struct ILogMedia : IDispatch {
    virtual HRESULT get_Delimiter(BSTR* pVal) = 0;
    virtual HRESULT put_Delimiter(const BSTR& newVal) = 0;
    virtual HRESULT get_Location(BSTR* pVal) = 0;
    // CLogMedia answers a refused folder with the positive codes 15 or 82, which SUCCEEDED takes
    // for success; compare with S_OK.
    virtual HRESULT put_Location(const BSTR& newVal) = 0;
    virtual HRESULT get_MaxDays(LONG* pVal) = 0;
    virtual HRESULT put_MaxDays(LONG newVal) = 0;
    virtual HRESULT DeleteLogs(LONG nDaysOld) = 0;
    // CLogMedia writes the caller's login in place of bstrUserID, yet a null one still gives
    // E_POINTER.
    virtual HRESULT AddToLog(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                             const BSTR& bstrAction, const BSTR& bstrMsg) = 0;
    virtual HRESULT GetLastLogEntry(BSTR* bstrEntry) = 0;

protected:
    ~ILogMedia() = default;
};
COM_INTERFACE_ID(ILogMedia, "914C0137-4C0A-11D4-9B60-0006292EEC22")

inline constexpr DISPID DISPID_Log = 1;
inline constexpr DISPID DISPID_Read = 2;
inline constexpr DISPID DISPID_LogDeleteLogs = 3;
inline constexpr DISPID DISPID_LogMedia = 4;

// Numbering from 101 keeps clear of ILog's 1 to 4. The get and put of a property share one dispid.
inline constexpr DISPID DISPID_Delimiter = 101;
inline constexpr DISPID DISPID_Location = 102;
inline constexpr DISPID DISPID_MaxDays = 103;
inline constexpr DISPID DISPID_MediaDeleteLogs = 104;
inline constexpr DISPID DISPID_AddToLog = 105;
inline constexpr DISPID DISPID_GetLastLogEntry = 106;

// The event interface, a dispatch interface: OnChanged() and OnNewEntry(bstrElement).
inline constexpr IID IID__ILogEvents = com::guid("914C0136-4C0A-11D4-9B60-0006292EEC22");
// Equal to DISPID_Log without a clash, as events are invoked on the sink's interface.
inline constexpr DISPID DISPID_OnChanged = 1;
inline constexpr DISPID DISPID_OnNewEntry = 2;

} // namespace VYNLOGLib
