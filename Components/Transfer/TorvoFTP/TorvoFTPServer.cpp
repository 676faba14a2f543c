// The class table of the transfer server, its AppID and its four exported functions. The module's language is
// loaded at the first request for a class object.

#include "Components/Transfer/TorvoFTP/CCopySyncCommand.h"
#include "Components/Transfer/TorvoFTP/CShellList.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace {

using namespace TorvoFTP;
using namespace torvoftp;

const com::ModuleAppId moduleAppId{typeLibraryText, u"TorvoFTP", u"TorvoFTP.DLL"};

// Recompose on resize, cannot link inside, inside-out, activate when visible, set client site first.
const com::ControlRegistration shellListControl{.miscStatus = u"131473", .toolboxBitmap = 1, .version = u"1.0"};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_CCopySyncCommand,
     .progId = copySyncCommandProgId,
     .description = u"CCopySyncCommand Object",
     .getClassObject = &com::ClassFactoryImpl<CCopySyncCommand>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = typeLibraryText},
    {.clsid = CLSID_CShellList,
     .progId = shellListProgId,
     .description = u"CShellList Object",
     .getClassObject = &com::ClassFactoryImpl<CShellList>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = typeLibraryText,
     .control = &shellListControl},
};

} // namespace

KELVANE_SERVER_EXPORTS(.classes = classes, .appId = &moduleAppId, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
