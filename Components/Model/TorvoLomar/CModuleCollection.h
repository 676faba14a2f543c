#pragma once
// The modules of a program, keyed by name.

#include "Components/Model/TorvoLomar/CNamedCollection.h"

namespace torvolomar {

class CModuleCollection
    : public CNamedCollection<CModuleCollection, TORVOLOMARLib::IModuleCollection, TORVOLOMARLib::IModule> {};

} // namespace torvolomar
