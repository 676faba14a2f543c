// The class table of the paint process equipment server and its four exported functions.

#include "Components/Process/TorvoProcessCoatix/CProcessEquipment.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvoprocesscoatix {

namespace {

constexpr com::ClassEntry classes[] = {
    {.clsid = TORVOPROCESSCOATIXLib::CLSID_ProcessEquipment,
     .progId = u"TorvoProcessCoatix.ProcessEquipment",
     .description = u"ProcessEquipment Class",
     .getClassObject = &com::ClassFactoryImpl<CProcessEquipment>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = TORVOPROCESSCOATIXLib::typeLibraryText},
};

} // namespace

} // namespace torvoprocesscoatix

KELVANE_SERVER_EXPORTS(torvoprocesscoatix::classes)
