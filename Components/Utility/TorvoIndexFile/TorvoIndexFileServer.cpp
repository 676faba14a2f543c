// The class table of the index file server and its four exported functions.

#include "Components/Utility/TorvoIndexFile/CIndexFile.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvoindexfile {

namespace {

using namespace TORVOINDEXFILELib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_IndexFile,
     .progId = progId,
     .description = u"IndexFile Class",
     .getClassObject = &com::ClassFactoryImpl<CIndexFile>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace torvoindexfile

KELVANE_SERVER_EXPORTS(torvoindexfile::classes)
