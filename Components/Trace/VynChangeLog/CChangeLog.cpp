/*
 * Fronts the log, reasons and compare servers for a client: log calls and settings go to one log
 * object held throughout, compare calls each go to a fresh object, and reasons come from a dialog
 * in the client's own process. FinalConstruct must succeed before other calls, since the
 * forwarding methods use m_pLog and m_pLogMedia without a check. Events travel the other way: the
 * log server calls the sink, the sink calls FireOnChange or FireOnNewEntry, and these invoke the
 * connected clients. FinalRelease cuts that path before the object goes.
 */
#include "Components/Trace/VynChangeLog/CChangeLog.h"

#include "Components/Trace/VynChangeLog/CReasonDlg.h"
#include "Components/Trace/VynChangeLog/ChangeLogTexts.h"
#include "Components/Trace/VynChangeLog/CompareProxy.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/WindowsPath.h"

#include "Shared/AuditLog/LogDayFiles.h"
#include "Shared/AuditLog/LogProxy.h"
#include "Shared/QtApartment/QtApartmentPump.h"

#include <QApplication>

namespace vynchangelog {

using namespace VYNCHANGELOGLib;

namespace {

// The stock connection point of property changes: kept for hosts that look for it, never fired.
inline constexpr IID IID_IPropertyNotifySink = com::guid("9BFBBC02-EFF1-101A-84ED-00AA00C8AD2A");

// The question with its "%d" replaced by the days.
std::string oldLogQuestion(LONG days)
{
    // The first "%d" counts, and a text without one comes back unchanged. With 30 days the English
    // text begins "A log-file older than 30 days has been found."
    std::string question = ChangeLogTexts::text(ChangeLogText::oldLogQuestion);
    const std::size_t marker = question.find("%d");
    if (marker != std::string::npos)
        question.replace(marker, 2, std::to_string(days));
    return question;
}

// The compare server, created anew for every call.
HRESULT createCompare(com::ComPtr<ICompare>& compare)
{
    CompareProxy::registerFactory();
    return com::InstanceCreation::create(u"VynDifference.Compare", compare, CLSCTX_LOCAL_SERVER);
}

} // namespace

CChangeLog::CChangeLog() : ConnectionPointContainerImpl({IID__IChangeLogEvents, IID_IPropertyNotifySink}) {}

std::span<const com::InterfaceEntry> CChangeLog::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CChangeLog, IChangeLog>(),
        com::interfaceEntryVia<CChangeLog, IDispatch, IChangeLog>(),
        com::interfaceEntry<CChangeLog, IConnectionPointContainer>(),
    };
    return map;
}

std::span<const CChangeLog::Member> CChangeLog::dispatchMembers()
{
    // A property's get and put share one DISPID, as Automation tells them apart by the invoke
    // flags. The name strings follow the order of the parameters, so a changed signature needs its
    // string changed too.
    static constexpr Member members[] = {
        Member::propertyGet<&CChangeLog::get_Language>(u"Language", DISPID_Language),
        Member::propertyPut<&CChangeLog::put_Language>(u"Language", DISPID_Language),
        Member::method<&CChangeLog::Log>(u"Log", DISPID_Log, u"bstrUserID,bstrAppID,bstrTargetID,bstrAction,bstrMsg"),
        Member::method<&CChangeLog::GetLog>(u"GetLog", DISPID_GetLog, u"nElements,pbstrElements,pnRetrieved"),
        Member::method<&CChangeLog::GetLogDelimiter>(u"GetLogDelimiter", DISPID_GetLogDelimiter, u"bstrDelimiter"),
        Member::method<&CChangeLog::Reason>(u"Reason", DISPID_Reason,
                                            u"bstrCategory,bstrUserID,bstrAppID,bstrTargetID,bCancelable"),
        Member::method<&CChangeLog::Compare>(u"Compare", DISPID_Compare,
                                             u"bstrUserID,bstrAppID,bstrTargetID,bstrOrgPath,bstrModPath"),
        Member::method<&CChangeLog::FireOnChange>(u"FireOnChange", DISPID_FireOnChange),
        Member::method<&CChangeLog::FireOnNewEntry>(u"FireOnNewEntry", DISPID_FireOnNewEntry, u"bstrElement"),
        Member::method<&CChangeLog::GetReason>(u"GetReason", DISPID_GetReason, u"bstrReason,bstrCategory,bCancelable"),
        Member::method<&CChangeLog::DeleteLogs>(u"DeleteLogs", DISPID_DeleteLogs),
        Member::propertyGet<&CChangeLog::get_MaxDays>(u"MaxDays", DISPID_MaxDays),
        Member::propertyPut<&CChangeLog::put_MaxDays>(u"MaxDays", DISPID_MaxDays),
        Member::propertyGet<&CChangeLog::get_Location>(u"Location", DISPID_Location),
        Member::propertyPut<&CChangeLog::put_Location>(u"Location", DISPID_Location),
        Member::propertyGet<&CChangeLog::get_IncludeFileName>(u"IncludeFileName", DISPID_IncludeFileName),
        Member::propertyPut<&CChangeLog::put_IncludeFileName>(u"IncludeFileName", DISPID_IncludeFileName),
    };
    return members;
}

// Each query and the connection run only if the steps before them succeeded, and the first failure
// is returned. After success both interface pointers are set, which the forwarding methods rely
// on.
HRESULT CChangeLog::FinalConstruct()
{
    kvshared::LogProxy::registerFactories();
    kvshared::QtApartmentPump::install();
    com::ComPtr<IUnknown> log;
    HRESULT hr = com::InstanceCreation::create(u"VynLog.Log", log, CLSCTX_LOCAL_SERVER);
    if (SUCCEEDED(hr))
        hr = log.queryInterface(m_pLog);
    if (SUCCEEDED(hr))
        hr = log.queryInterface(m_pLogMedia);
    if (FAILED(hr))
        return hr;
    return connectSink(log.get());
}

// Without a sink the change log works, but its clients hear no events.
HRESULT CChangeLog::connectSink(IUnknown* log)
{
    // A sink that cannot be created is forgiven with S_OK; a failed connection further down is
    // returned, and FinalConstruct hands it on as its own result.
    if (FAILED(com::ComObject<CLogEventsSink>::create(m_pLogEventsSink)))
        return S_OK;
    // The target is set before Advise, because events may arrive as soon as the connection stands
    // and the sink answers E_POINTER without a target. The cast picks one of the object's COM
    // bases to pass as IUnknown.
    m_pLogEventsSink->SetChangeLog(static_cast<IChangeLog*>(this));
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    HRESULT hr = log->QueryInterface(IID_IConnectionPointContainer, container.putVoid());
    if (SUCCEEDED(hr))
        hr = container->FindConnectionPoint(VYNLOGLib::IID__ILogEvents, point.put());
    if (SUCCEEDED(hr))
        hr = point->Advise(static_cast<ILogEventsSink*>(m_pLogEventsSink.get()), &m_dwLogCookie);
    // The sink would otherwise keep an uncounted pointer to an object whose creation is failing.
    if (FAILED(hr))
        m_pLogEventsSink->detach();
    return hr;
}

void CChangeLog::FinalRelease()
{
    if (!m_pLog || !m_pLogEventsSink)
        return;
    // Detaching comes first, so an event that arrives while the connection is being ended no
    // longer reaches an object on its way out. The connection point is looked up again, as only
    // its cookie was kept.
    m_pLogEventsSink->detach();
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    if (SUCCEEDED(m_pLog.queryInterface(container)) &&
        SUCCEEDED(container->FindConnectionPoint(VYNLOGLib::IID__ILogEvents, point.put())))
        point->Unadvise(m_dwLogCookie);
}

HRESULT CChangeLog::get_Language(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BSTR(m_bstrLanguage.view());
    return S_OK;
}

// A null text is refused and leaves the former language in place. The language chooses the list of
// reasons that the dialog loads; the dialog's own labels follow the user's locale.
HRESULT CChangeLog::put_Language(const BSTR& newVal)
{
    if (newVal.IsNull())
        return E_POINTER;
    m_bstrLanguage = newVal;
    return S_OK;
}

HRESULT CChangeLog::Log(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                        const BSTR& bstrAction, const BSTR& bstrMsg)
{
    return m_pLog->Log(bstrUserID, bstrAppID, bstrTargetID, bstrAction, bstrMsg);
}

HRESULT CChangeLog::GetLog(LONG nElements, BSTR* pbstrElements, LONG* pnRetrieved)
{
    if (!pbstrElements || !pnRetrieved)
        return E_POINTER;
    return m_pLog->Read(nElements, pbstrElements, pnRetrieved);
}

HRESULT CChangeLog::GetLogDelimiter(BSTR* bstrDelimiter)
{
    if (!bstrDelimiter)
        return E_POINTER;
    return m_pLogMedia->get_Delimiter(bstrDelimiter);
}

// A program without a Qt application cannot show the dialog: that counts as cancelled.
int CChangeLog::showReasonDialog(const BSTR& category, VARIANT_BOOL cancelable, BSTR& reason)
{
    // Set first, so that the caller has a text to pass on even when no dialog can be shown.
    reason = BSTR::fromUtf8(ChangeLogTexts::text(ChangeLogText::noReason));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QDialog::Rejected;
    BSTR language;
    get_Language(&language);
    CReasonDlg dialog(language, category, cancelable != VARIANT_FALSE, QApplication::activeWindow());
    const int result = dialog.exec();
    // Each way out of the dialog sets a reason: accept() the listed one, typeOtherReason() the
    // typed one, reject() the text for noReason.
    reason = dialog.reason();
    return result;
}

// A reason typed through "Other..." is logged as a chosen one is.
HRESULT CChangeLog::Reason(const BSTR& bstrCategory, const BSTR& bstrUserID, const BSTR& bstrAppID,
                           const BSTR& bstrTargetID, VARIANT_BOOL bCancelable)
{
    BSTR reason;
    const int result = showReasonDialog(bstrCategory, bCancelable, reason);
    // The category goes into the log entry as its action and the reason as its message. A
    // cancelled dialog logs nothing, and the caller gets S_OK either way.
    if (result == QDialog::Accepted || result == CReasonDlg::otherReason)
        Log(bstrUserID, bstrAppID, bstrTargetID, bstrCategory, reason);
    return S_OK;
}

// Unlike Reason(), this logs nothing and leaves the use of the text to the caller. After Cancel
// the caller receives the text for noReason.
HRESULT CChangeLog::GetReason(BSTR* bstrReason, const BSTR& bstrCategory, VARIANT_BOOL bCancelable)
{
    if (!bstrReason)
        return E_POINTER;
    BSTR reason;
    showReasonDialog(bstrCategory, bCancelable, reason);
    *bstrReason = reason;
    return S_OK;
}

HRESULT CChangeLog::Compare(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                            const BSTR& bstrOrgPath, const BSTR& bstrModPath)
{
    com::ComPtr<ICompare> compare;
    const HRESULT hr = createCompare(compare);
    return FAILED(hr) ? hr : compare->Compare(bstrUserID, bstrAppID, bstrTargetID, bstrOrgPath, bstrModPath);
}

HRESULT CChangeLog::get_IncludeFileName(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = 0;
    // The value is already 0 here, so a caller reads 0 when the server cannot be created.
    com::ComPtr<ICompare> compare;
    const HRESULT hr = createCompare(compare);
    if (SUCCEEDED(hr))
        compare->get_IncludeFileName(pVal);
    return hr;
}

HRESULT CChangeLog::put_IncludeFileName(LONG newVal)
{
    com::ComPtr<ICompare> compare;
    const HRESULT hr = createCompare(compare);
    if (SUCCEEDED(hr))
        compare->put_IncludeFileName(newVal);
    return hr;
}

HRESULT CChangeLog::FireOnChange()
{
    DISPPARAMS noArguments{};
    connectionPoint(IID__IChangeLogEvents)
        .fireInvoke(DISPID_OnLogChanged, noArguments, com::FiringPolicy::continuePastFailures);
    return S_OK;
}

HRESULT CChangeLog::FireOnNewEntry(const BSTR& bstrElement)
{
    VARIANT argument(bstrElement);
    // One positional argument and no named ones; it points at the local VARIANT, which outlives
    // the call.
    DISPPARAMS oneArgument{&argument, nullptr, 1, 0};
    connectionPoint(IID__IChangeLogEvents)
        .fireInvoke(DISPID_OnLogNewEntry, oneArgument, com::FiringPolicy::continuePastFailures);
    return S_OK;
}

HRESULT CChangeLog::DeleteLogs()
{
    LONG maxDays = 0;
    const HRESULT hr = get_MaxDays(&maxDays);
    if (FAILED(hr))
        return hr;
    // A MaxDays below 1 turns deletion off. Otherwise the days are capped: 30 stays 30, while 1000
    // becomes 600, which is also the number put into the question.
    if (maxDays >= 1)
        DeleteOldLogFiles(std::min(maxDays, maximumDaysOld));
    return S_OK;
}

void CChangeLog::DeleteOldLogFiles(LONG days)
{
    BSTR location;
    if (FAILED(get_Location(&location)))
        return;
    const std::filesystem::path folder = platform::WindowsPath::toNative(location.toUtf8());
    // A relative or empty location would be resolved against the process's current folder, and
    // files there could be deleted.
    if (!folder.is_absolute())
        return;
    kvshared::LogDayFiles::deleteOldFiles(folder, kvshared::LogDayFiles::cutOffDate(std::time(nullptr), days),
                                          oldLogQuestion(days), ChangeLogTexts::text(ChangeLogText::oldLogCaption));
}

// These four keep no copy here, so DeleteLogs() works with the settings the log server holds at
// that moment.
HRESULT CChangeLog::get_MaxDays(LONG* pVal) { return m_pLogMedia->get_MaxDays(pVal); }
HRESULT CChangeLog::put_MaxDays(LONG newVal) { return m_pLogMedia->put_MaxDays(newVal); }
HRESULT CChangeLog::get_Location(BSTR* pVal) { return m_pLogMedia->get_Location(pVal); }
HRESULT CChangeLog::put_Location(const BSTR& newVal) { return m_pLogMedia->put_Location(newVal); }

} // namespace vynchangelog
