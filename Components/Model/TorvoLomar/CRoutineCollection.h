#pragma once
// The routines of a module, keyed by name.

#include "Components/Model/TorvoLomar/CNamedCollection.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CRoutineCollection
    : public CNamedCollection<CRoutineCollection, TORVOLOMARLib::IRoutineCollection, TORVOLOMARLib::IRoutine> {};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CRoutineCollection>(REFIID, void**);
