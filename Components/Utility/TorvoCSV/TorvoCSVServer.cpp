// The class table of the CSV table server and its four exported functions.

#include "Components/Utility/TorvoCSV/CCSV.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvocsv {

namespace {

using namespace TORVOCSVLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_CSV,
     .progId = progId,
     .description = u"CCSV Object",
     .getClassObject = &com::ClassFactoryImpl<CCSV>::getClassObject,
     .threadingModel = u"both",
     .typeLibrary = typeLibraryText,
     .appId = appIdText},
};

} // namespace

} // namespace torvocsv

KELVANE_SERVER_EXPORTS(torvocsv::classes)
