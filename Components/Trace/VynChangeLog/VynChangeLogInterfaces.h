#pragma once
// The contract of the change log VynChangeLog, and what it calls of the outside file-compare server.

#include "Platform/Com/Dispatch.h"

namespace VYNCHANGELOGLib {

inline constexpr GUID LIBID_VYNCHANGELOGLib = com::guid("D0CE08C0-4C1C-11D4-9B60-0006292EEC22");
inline constexpr CLSID CLSID_ChangeLog = com::guid("D0CE08CE-4C1C-11D4-9B60-0006292EEC22");
inline constexpr CLSID CLSID_LogEventsSink = com::guid("71F9EB75-4E63-11D4-9B63-0006292EEC22");

struct IChangeLog : IDispatch {
    virtual HRESULT get_Language(BSTR* pVal) = 0;
    virtual HRESULT put_Language(const BSTR& newVal) = 0;
    virtual HRESULT Log(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                        const BSTR& bstrAction, const BSTR& bstrMsg) = 0;
    virtual HRESULT GetLog(LONG nElements, BSTR* pbstrElements, LONG* pnRetrieved) = 0;
    virtual HRESULT GetLogDelimiter(BSTR* bstrDelimiter) = 0;
    virtual HRESULT Reason(const BSTR& bstrCategory, const BSTR& bstrUserID, const BSTR& bstrAppID,
                           const BSTR& bstrTargetID, VARIANT_BOOL bCancelable) = 0;
    virtual HRESULT Compare(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                            const BSTR& bstrOrgPath, const BSTR& bstrModPath) = 0;
    virtual HRESULT FireOnChange() = 0;
    virtual HRESULT FireOnNewEntry(const BSTR& bstrElement) = 0;
    virtual HRESULT GetReason(BSTR* bstrReason, const BSTR& bstrCategory, VARIANT_BOOL bCancelable) = 0;
    virtual HRESULT DeleteLogs() = 0;
    virtual HRESULT get_MaxDays(LONG* pVal) = 0;
    virtual HRESULT put_MaxDays(LONG newVal) = 0;
    virtual HRESULT get_Location(BSTR* pVal) = 0;
    virtual HRESULT put_Location(const BSTR& newVal) = 0;
    virtual HRESULT get_IncludeFileName(LONG* pVal) = 0;
    virtual HRESULT put_IncludeFileName(LONG newVal) = 0;

protected:
    ~IChangeLog() = default;
};
COM_INTERFACE_ID(IChangeLog, "D0CE08CC-4C1C-11D4-9B60-0006292EEC22")

inline constexpr DISPID DISPID_Language = 1;
inline constexpr DISPID DISPID_Log = 2;
inline constexpr DISPID DISPID_GetLog = 3;
inline constexpr DISPID DISPID_GetLogDelimiter = 4;
inline constexpr DISPID DISPID_Reason = 5;
inline constexpr DISPID DISPID_Compare = 6;
inline constexpr DISPID DISPID_FireOnChange = 7;
inline constexpr DISPID DISPID_FireOnNewEntry = 8;
inline constexpr DISPID DISPID_GetReason = 9;
inline constexpr DISPID DISPID_DeleteLogs = 10;
inline constexpr DISPID DISPID_MaxDays = 11;
inline constexpr DISPID DISPID_Location = 12;
inline constexpr DISPID DISPID_IncludeFileName = 13;

// The events of the change log, a dispatch interface: OnLogChanged() and OnLogNewEntry(bstrElement).
inline constexpr IID IID__IChangeLogEvents = com::guid("D0CE08CF-4C1C-11D4-9B60-0006292EEC22");
inline constexpr DISPID DISPID_OnLogChanged = 1;
inline constexpr DISPID DISPID_OnLogNewEntry = 2;

// The helper that hears the log server's events (its dispids 1 and 2 are those of _ILogEvents) and passes them
// on to its change log.
struct ILogEventsSink : IDispatch {
    virtual HRESULT OnChanged() = 0;
    virtual HRESULT OnNewEntry(const BSTR& bstrElement) = 0;
    virtual HRESULT SetChangeLog(IUnknown* pChangeLog) = 0;

protected:
    ~ILogEventsSink() = default;
};
COM_INTERFACE_ID(ILogEventsSink, "71F9EB74-4E63-11D4-9B63-0006292EEC22")

inline constexpr DISPID DISPID_OnChanged = 1;
inline constexpr DISPID DISPID_OnNewEntry = 2;
inline constexpr DISPID DISPID_SetChangeLog = 3;

// The outside file-compare server "VynDifference.Compare": what the change log calls of it, by dispid.
struct ICompare : IDispatch {
    virtual HRESULT Compare(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                            const BSTR& bstrOrgPath, const BSTR& bstrModPath) = 0;
    virtual HRESULT get_IncludeFileName(LONG* pVal) = 0;
    virtual HRESULT put_IncludeFileName(LONG newVal) = 0;

protected:
    ~ICompare() = default;
};
COM_INTERFACE_ID(ICompare, "BDD99AEC-6865-11D4-9B6D-0006292EEC22")

inline constexpr DISPID DISPID_CompareFiles = 3;
inline constexpr DISPID DISPID_CompareIncludeFileName = 6;

} // namespace VYNCHANGELOGLib
