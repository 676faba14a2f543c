#pragma once
// The modules of a program, keyed by name.

#include "Components/Model/TorvoLomar/CNamedCollection.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CModuleCollection
    : public CNamedCollection<CModuleCollection, TORVOLOMARLib::IModuleCollection, TORVOLOMARLib::IModule> {};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CModuleCollection>(REFIID, void**);
