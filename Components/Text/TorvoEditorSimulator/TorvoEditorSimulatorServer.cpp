// The class table of the undoable line editor server and its four exported functions.

#include "Components/Text/TorvoEditorSimulator/CTorvoEditorSimulator.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace torvoeditorsimulator {

namespace {

using namespace TORVOEDITORSIMULATORLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_TorvoEditorSimulator,
     .progId = progId,
     .description = u"TorvoEditorSimulator Class",
     .getClassObject = &com::ClassFactoryImpl<CTorvoEditorSimulator>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace torvoeditorsimulator

KELVANE_SERVER_EXPORTS(.classes = torvoeditorsimulator::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
