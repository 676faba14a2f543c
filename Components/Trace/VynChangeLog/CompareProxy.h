#pragma once
// The typed proxy of ICompare, the outside file-compare server's interface, which the change log reaches in
// its own server program.

#include "Components/Trace/VynChangeLog/VynChangeLogInterfaces.h"
#include "Platform/Com/local/DispatchTypedProxy.h"

namespace vynchangelog {

class CompareProxy final : public com::DispatchTypedProxy<VYNCHANGELOGLib::ICompare> {
public:
    using DispatchTypedProxy::DispatchTypedProxy;

    static void registerFactory();

    HRESULT Compare(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID, const BSTR& bstrOrgPath,
                    const BSTR& bstrModPath) override;
    HRESULT get_IncludeFileName(LONG* pVal) override;
    HRESULT put_IncludeFileName(LONG newVal) override;
};

} // namespace vynchangelog
