#pragma once
// ConfJ: configuration monitoring of joint moves on or off; it writes its line back after a change.

#include "Components/Model/TorvoLomar/CConfigurationMonitor.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CConfJ : public CConfigurationMonitor<CConfJ, TORVOLOMARLib::IConfJ> {
public:
    static constexpr char16_t instructionName[] = u"ConfJ";
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CConfJ>(REFIID, void**);
