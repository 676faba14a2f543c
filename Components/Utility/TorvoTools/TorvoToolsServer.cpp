// The class table of the tools server and its four exported functions; the server's language is loaded at
// its first class-object request.

#include "Components/Utility/TorvoTools/CAboutDlgObject.h"
#include "Components/Utility/TorvoTools/CFileInfo.h"
#include "Components/Utility/TorvoTools/CLanguageObject.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace torvotools {

namespace {

using namespace TORVOTOOLSLib;

// One row for each class a client can create, by CLSID or by the ProgID registered for it. In COM,
// the Apartment model has an object called on the thread of its own apartment, which is why a
// class such as CFileInfo can keep its path without a lock.
constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_AboutDlg,
     .progId = u"TorvoTools.AboutDlg",
     .description = u"AboutDlg Class",
     .getClassObject = &com::ClassFactoryImpl<CAboutDlgObject>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
    {.clsid = CLSID_FileInfo,
     .progId = u"TorvoTools.FileInfo",
     .description = u"FileInfo Class",
     .getClassObject = &com::ClassFactoryImpl<CFileInfo>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
    {.clsid = CLSID_Language,
     .progId = u"TorvoTools.Language",
     .description = u"Language Class",
     .getClassObject = &com::ClassFactoryImpl<CLanguageObject>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace torvotools

// LoadOnce is handed over here, not called. Since an object is created through its class object,
// the texts are loaded before any dialog of this server asks for them.
KELVANE_SERVER_EXPORTS(.classes = torvotools::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
