// The class table of the program text control and its four exported functions.

#include "Components/Controls/Textpane/CSourceDoc.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace textpane {

namespace {

// Recompose on resize, cannot link inside, inside-out, activate when visible, set client site first.
constexpr com::ControlRegistration sourceDocControl{.miscStatus = u"131473", .toolboxBitmap = 1, .version = u"1.0"};

constexpr com::ClassEntry classes[] = {
    {.clsid = TextpaneLib::CLSID_SourceDoc,
     .progId = u"Textpane.SourceDoc",
     .description = u"SourceDoc Class",
     .getClassObject = &com::ClassFactoryImpl<CSourceDoc>::getClassObject,
     .threadingModel = u"Apartment",
     .programmable = false,
     .control = &sourceDocControl},
};

} // namespace

} // namespace textpane

KELVANE_SERVER_EXPORTS(textpane::classes)
