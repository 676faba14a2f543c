// The class table of the program collector server and its four exported functions.

#include "Components/Text/TorvoLomarCollector/CCollector.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvolomarcollector {

namespace {

constexpr com::ClassEntry classes[] = {
    {.clsid = TORVOLOMARCOLLECTORLib::CLSID_Collector,
     .progId = u"TorvoLomarCollector.Collector",
     .description = u"Collector Class",
     .getClassObject = &com::ClassFactoryImpl<CCollector>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = TORVOLOMARCOLLECTORLib::typeLibraryText},
};

} // namespace

} // namespace torvolomarcollector

KELVANE_SERVER_EXPORTS(torvolomarcollector::classes)
