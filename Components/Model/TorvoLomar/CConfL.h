#pragma once
// ConfL: configuration monitoring of linear moves on or off; it writes its line back after a change.

#include "Components/Model/TorvoLomar/CConfigurationMonitor.h"

namespace torvolomar {

class CConfL : public CConfigurationMonitor<CConfL, TORVOLOMARLib::IConfL> {
public:
    static constexpr char16_t instructionName[] = u"ConfL";
};

} // namespace torvolomar
