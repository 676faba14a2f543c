// The class table of the XML document server and its four exported functions.

#include "Components/Utility/QorXml/CXmlDocument.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace qorxml {

namespace {

using namespace QORXMLLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_QorXmlDocument,
     .progId = progId,
     .description = u"QorXmlDocument Class",
     .getClassObject = &com::ClassFactoryImpl<CXmlDocument>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace qorxml

KELVANE_SERVER_EXPORTS(qorxml::classes)
