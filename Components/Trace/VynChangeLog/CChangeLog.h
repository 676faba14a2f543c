#pragma once
// The applications' entry to the audit trail: a front for the log server (entries, settings, events), the
// reason dialogs over the reasons server, and the outside file-compare server. Created as a plain object,
// although registered as a control; its creation fails when the log server cannot be reached.

#include "Components/Trace/VynChangeLog/CLogEventsSink.h"
#include "Components/Trace/VynLog/VynLogInterfaces.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"

namespace vynchangelog {

class CChangeLog : public com::ObjectRoot,
                   public com::DispatchImpl<CChangeLog, IChangeLog>,
                   public com::ConnectionPointContainerImpl {
public:
    // Older files are not looked for beyond this many days.
    static constexpr LONG maximumDaysOld = 600;

    CChangeLog();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CChangeLog>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT get_Language(BSTR* pVal) override;
    HRESULT put_Language(const BSTR& newVal) override;
    HRESULT Log(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID, const BSTR& bstrAction,
                const BSTR& bstrMsg) override;
    HRESULT GetLog(LONG nElements, BSTR* pbstrElements, LONG* pnRetrieved) override;
    HRESULT GetLogDelimiter(BSTR* bstrDelimiter) override;
    HRESULT Reason(const BSTR& bstrCategory, const BSTR& bstrUserID, const BSTR& bstrAppID,
                   const BSTR& bstrTargetID, VARIANT_BOOL bCancelable) override;
    HRESULT Compare(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                    const BSTR& bstrOrgPath, const BSTR& bstrModPath) override;
    HRESULT FireOnChange() override;
    HRESULT FireOnNewEntry(const BSTR& bstrElement) override;
    HRESULT GetReason(BSTR* bstrReason, const BSTR& bstrCategory, VARIANT_BOOL bCancelable) override;
    HRESULT DeleteLogs() override;
    HRESULT get_MaxDays(LONG* pVal) override;
    HRESULT put_MaxDays(LONG newVal) override;
    HRESULT get_Location(BSTR* pVal) override;
    HRESULT put_Location(const BSTR& newVal) override;
    HRESULT get_IncludeFileName(LONG* pVal) override;
    HRESULT put_IncludeFileName(LONG newVal) override;

private:
    // Shows the reason dialog modally; its result, with the reason it holds.
    int showReasonDialog(const BSTR& category, VARIANT_BOOL cancelable, BSTR& reason);
    void DeleteOldLogFiles(LONG days);
    HRESULT connectSink(IUnknown* log);

    com::ComPtr<VYNLOGLib::ILog> m_pLog;
    com::ComPtr<VYNLOGLib::ILogMedia> m_pLogMedia;
    com::ComPtr<com::ComObject<CLogEventsSink>> m_pLogEventsSink;
    DWORD m_dwLogCookie = 0;
    BSTR m_bstrLanguage;
};

} // namespace vynchangelog
