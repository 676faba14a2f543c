/*
 * Describes the one class this program serves, with the factory that makes its objects, and the
 * program itself, then hands both to LocalServerMain, whose main() does the work. The type library
 * and the AppID use the same identifier text.
 */
#include "Components/Trace/TorvoTrace/TorvoTraceServer.h"

#include "Components/Trace/TorvoTrace/CTraceClassFactory.h"

namespace torvotrace {

namespace {

// LIBID_TorvoTrace as the registry writes it; the program's AppID shares it.
constexpr const char16_t* libraryIdText = u"{2E50078F-991F-446A-B5CA-7CB41BCD8E28}";

const com::ClassEntry classes[] = {
    {.clsid = TorvoTrace::CLSID_TraceClass,
     .progId = u"TorvoTrace.Trace",
     .description = u"CTraceClass Object",
     .getClassObject = &com::ComObject<CTraceClassFactory>::createFor<>,
     .typeLibrary = libraryIdText,
     .appId = libraryIdText},
};

const com::LocalServerApplication application{
    .appId = libraryIdText, .name = u"TorvoTrace", .threadingModel = u"both"};

} // namespace

TorvoTraceServer::TorvoTraceServer() : LocalServerMain(application, classes) {}

} // namespace torvotrace
