#pragma once
// The routines of a module, keyed by name.

#include "Components/Model/TorvoLomar/CNamedCollection.h"

namespace torvolomar {

class CRoutineCollection
    : public CNamedCollection<CRoutineCollection, TORVOLOMARLib::IRoutineCollection, TORVOLOMARLib::IRoutine> {};

} // namespace torvolomar
