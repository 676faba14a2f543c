#pragma once
// ConfL: configuration monitoring of linear moves on or off; it writes its line back after a change.

#include "Components/Model/TorvoLomar/CConfigurationMonitor.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CConfL : public CConfigurationMonitor<CConfL, TORVOLOMARLib::IConfL> {
public:
    static constexpr char16_t instructionName[] = u"ConfL";
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CConfL>(REFIID, void**);
