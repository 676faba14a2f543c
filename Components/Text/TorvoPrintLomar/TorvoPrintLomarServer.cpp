// The class table of the program printing server and its four exported functions.

#include "Components/Text/TorvoPrintLomar/CLomarProgram.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvoprintlomar {

namespace {

using namespace TORVOPRINTLOMARLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_LomarProgram,
     .progId = progId,
     .description = u"LomarProgram Class",
     .getClassObject = &com::ClassFactoryImpl<CLomarProgram>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace torvoprintlomar

KELVANE_SERVER_EXPORTS(torvoprintlomar::classes)
