// The class table of the line-array editor server and its four exported functions.

#include "Components/Text/TorvoEditor/CEditor.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvoeditor {

namespace {

constexpr com::ClassEntry classes[] = {
    {.clsid = TorvoEditorLib::CLSID_Editor,
     .progId = u"TorvoEditor.Editor",
     .description = u"Editor Class",
     .getClassObject = &com::ClassFactoryImpl<CEditor>::getClassObject,
     .typeLibrary = TorvoEditorLib::typeLibraryText},
};

} // namespace

} // namespace torvoeditor

KELVANE_SERVER_EXPORTS(torvoeditor::classes)
