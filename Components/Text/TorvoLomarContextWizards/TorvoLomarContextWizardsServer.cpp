// The class table of the context wizards server and its four exported functions; the server's language is
// loaded at its first class-object request.

#include "Components/Text/TorvoLomarContextWizards/CContextWizard.h"
#include "Components/Text/TorvoLomarContextWizards/CEdit_BeadData.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace torvolomarcontextwizards {

namespace {

using namespace TORVOLOMARCONTEXTWIZARDSLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_ContextWizard,
     .progId = contextWizardProgId,
     .description = u"ContextWizard Class",
     .getClassObject = &com::ClassFactoryImpl<CContextWizard>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
    {.clsid = CLSID_Edit_BeadData,
     .progId = editBeadDataProgId,
     .description = u"Edit_BeadData Class",
     .getClassObject = &com::ClassFactoryImpl<CEdit_BeadData>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace torvolomarcontextwizards

KELVANE_SERVER_EXPORTS(.classes = torvolomarcontextwizards::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
