// The class table of the CSV parser server and its four exported functions.

#include "Components/Utility/Sepscan/CSepscan.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace sepscan {

namespace {

using namespace SEPSCANLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_Sepscan,
     .progId = progId,
     .description = u"Sepscan Class",
     .getClassObject = &com::ClassFactoryImpl<CSepscan>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace sepscan

KELVANE_SERVER_EXPORTS(sepscan::classes)
