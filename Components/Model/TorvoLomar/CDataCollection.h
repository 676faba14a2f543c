#pragma once
// The data declarations of a module, or a selection of them, keyed by name.

#include "Components/Model/TorvoLomar/CNamedCollection.h"

namespace torvolomar {

class CDataCollection
    : public CNamedCollection<CDataCollection, TORVOLOMARLib::IDataCollection, TORVOLOMARLib::IData> {};

} // namespace torvolomar
