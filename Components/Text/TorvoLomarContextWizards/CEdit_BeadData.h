#pragma once
// The bead-data editor: reads a beaddata declaration into the bead-data dialog and writes the confirmed values
// back.

#include "Components/Text/TorvoLomarContextWizards/TorvoLomarContextWizardsInterfaces.h"

#include "Components/Process/TorvoBeadix/TorvoBeadixInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>

namespace torvolomarcontextwizards {

struct BeadDataValues;

class CEdit_BeadData : public com::ObjectRoot,
                       public com::DispatchImpl<CEdit_BeadData, TORVOLOMARCONTEXTWIZARDSLib::IEdit_BeadData> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CEdit_BeadData>;
    static std::span<const Member> dispatchMembers();

    HRESULT Edit(IUnknown* pUnknown, short* Result) override;

private:
    static HRESULT read(TORVOBEADIXLib::IBeadData& bead, BeadDataValues& values);
    static HRESULT write(TORVOBEADIXLib::IBeadData& bead, const BeadDataValues& values);
};

} // namespace torvolomarcontextwizards
