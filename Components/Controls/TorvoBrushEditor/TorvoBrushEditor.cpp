// The exported functions of the brush editor control's library: its control and property page classes, and
// its type library. The module starts (language, decimal separator) when it serves its first class object.

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorPropPage.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

#include <mutex>

namespace {

using namespace torvobrush;
using namespace TORVOBRUSHEDITORLib;

constexpr const char16_t* libraryIdText = u"{B8354FD6-78CC-11D4-8D4E-000629A9D78C}";
constexpr com::TypeLibraryEntry typeLibrary{LIBID_TORVOBRUSHEDITORLib, u"1.0",
                                            u"TorvoBrushEditor ActiveX Control module"};

// Set client site first, activate when visible, inside-out, cannot link inside, recompose on resize: 0x20191.
const com::ControlRegistration brushEditorControl{.miscStatus = u"131473", .toolboxBitmap = 1, .version = u"1.0"};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_TorvoBrushEditor,
     .progId = u"TORVOBRUSHEDITOR.TorvoBrushEditorCtrl",
     .description = u"TorvoBrushEditor Control",
     .getClassObject = &com::ClassFactoryImpl<CTorvoBrushEditorCtrl>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = libraryIdText,
     .programmable = false,
     .control = &brushEditorControl},
    {.clsid = CLSID_TorvoBrushEditorPropPage,
     .progId = u"TORVOBRUSHEDITOR.TorvoBrushEditorPropPage",
     .description = u"TorvoBrushEditor Property Page",
     .getClassObject = &com::ClassFactoryImpl<CTorvoBrushEditorPropPage>::getClassObject,
     .threadingModel = u"Apartment",
     .programmable = false},
};

void StartModule()
{
    static std::once_flag started;
    std::call_once(started, [] { CTorvoBrushEditorApp::theApp().InitInstance(); });
}

} // namespace

KELVANE_SERVER_EXPORTS(.classes = classes, .typeLibrary = &typeLibrary, .prepare = StartModule)
