#pragma once
// The data declarations of a module, or a selection of them, keyed by name.

#include "Components/Model/TorvoLomar/CNamedCollection.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CDataCollection
    : public CNamedCollection<CDataCollection, TORVOLOMARLib::IDataCollection, TORVOLOMARLib::IData> {};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CDataCollection>(REFIID, void**);
