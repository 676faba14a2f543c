#pragma once
// The typed proxies of ILog and ILogMedia for clients in other processes than the log server.

#include "Components/Trace/VynLog/VynLogInterfaces.h"
#include "Platform/Com/local/DispatchTypedProxy.h"

namespace kvshared {

class LogProxy final : public com::DispatchTypedProxy<VYNLOGLib::ILog> {
public:
    using DispatchTypedProxy::DispatchTypedProxy;

    // Makes both proxies known to the component layer; once per process is enough, more does no harm.
    static void registerFactories();

    HRESULT Log(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID, const BSTR& bstrAction,
                const BSTR& bstrMsg) override;
    HRESULT Read(LONG nElements, BSTR* bstrElements, LONG* nRetrieved) override;
    HRESULT DeleteLogs() override;
    HRESULT LogMedia(VYNLOGLib::ILogMedia** ppLogMedia) override;
};

class LogMediaProxy final : public com::DispatchTypedProxy<VYNLOGLib::ILogMedia> {
public:
    using DispatchTypedProxy::DispatchTypedProxy;

    HRESULT get_Delimiter(BSTR* pVal) override;
    HRESULT put_Delimiter(const BSTR& newVal) override;
    HRESULT get_Location(BSTR* pVal) override;
    HRESULT put_Location(const BSTR& newVal) override;
    HRESULT get_MaxDays(LONG* pVal) override;
    HRESULT put_MaxDays(LONG newVal) override;
    HRESULT DeleteLogs(LONG nDaysOld) override;
    HRESULT AddToLog(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID, const BSTR& bstrAction,
                     const BSTR& bstrMsg) override;
    HRESULT GetLastLogEntry(BSTR* bstrEntry) override;

private:
    HRESULT get(DISPID dispid, VARIANT& result);
    HRESULT getText(DISPID dispid, BSTR* text);
    HRESULT put(DISPID dispid, VARIANT value);
};

} // namespace kvshared
