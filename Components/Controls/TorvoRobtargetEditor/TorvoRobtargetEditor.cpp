// The exported functions of the robtarget editor control's library: its control class and type library.

#include "Components/Controls/TorvoRobtargetEditor/CTorvoRobtargetEditorCtrl.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace {

using namespace TORVOROBTARGETEDITORLib;

constexpr com::TypeLibraryEntry typeLibrary{LIBID_TORVOROBTARGETEDITORLib, u"1.0", u"TorvoRobtargetEditor ActiveX Control module"};

// Activate when visible, set client site first, inside-out, cannot link inside, recompose on resize: 0x20191.
const com::ControlRegistration robtargetEditorControl{.miscStatus = u"131473", .toolboxBitmap = 1, .version = u"1.0"};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_TorvoRobtargetEditor,
     .progId = u"TorvoRobtargetEditor.RobtargetEditor",
     .description = u"TorvoRobtargetEditor Control",
     .getClassObject = &com::ClassFactoryImpl<robtargeteditor::CTorvoRobtargetEditorCtrl>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText,
     .programmable = false,
     .control = &robtargetEditorControl},
};

} // namespace

KELVANE_SERVER_EXPORTS(.classes = classes, .typeLibrary = &typeLibrary)
