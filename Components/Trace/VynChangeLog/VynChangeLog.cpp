// The exported functions of the change log's library and its class table.

#include "Components/Trace/VynChangeLog/CChangeLog.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace {

using namespace vynchangelog;

constexpr const char16_t* libraryIdText = u"{D0CE08C0-4C1C-11D4-9B60-0006292EEC22}";

// Recompose on resize, cannot link inside, inside-out, activate when visible, invisible at run time, set client
// site first.
const com::ControlRegistration changeLogControl{
    .miscStatus = u"132497", .toolboxBitmap = 101, .version = u"1.0", .insertable = true};

const com::ClassEntry classes[] = {
    {.clsid = VYNCHANGELOGLib::CLSID_ChangeLog,
     .progId = u"VynChangeLog.ChangeLog",
     .description = u"ChangeLog Class",
     .getClassObject = &com::ClassFactoryImpl<CChangeLog>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = libraryIdText,
     .control = &changeLogControl},
    {.clsid = VYNCHANGELOGLib::CLSID_LogEventsSink,
     .progId = u"VynChangeLog.LogEventsSink",
     .description = u"LogEventsSink Class",
     .getClassObject = &com::ClassFactoryImpl<CLogEventsSink>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = libraryIdText},
};

} // namespace

KELVANE_SERVER_EXPORTS(classes)
