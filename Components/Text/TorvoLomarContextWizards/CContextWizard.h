#pragma once
// The context wizard: opens the editing dialog that fits a program item; only beaddata declarations have one.

#include "Components/Text/TorvoLomarContextWizards/TorvoLomarContextWizardsInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>

namespace torvolomarcontextwizards {

class CContextWizard : public com::ObjectRoot,
                       public com::DispatchImpl<CContextWizard, TORVOLOMARCONTEXTWIZARDSLib::IContextWizard> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CContextWizard>;
    static std::span<const Member> dispatchMembers();

    HRESULT InvokeWizard(IUnknown* pUnknown, short* Result) override;
};

} // namespace torvolomarcontextwizards
