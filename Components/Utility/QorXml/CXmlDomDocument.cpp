/*
 * Publishes the one interface through which the document is reached; IDispatch is not offered.
 */
#include "Components/Utility/QorXml/CXmlDomDocument.h"

namespace qorxml {

std::span<const com::InterfaceEntry> CXmlDomDocument::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<CXmlDomDocument, QORXMLLib::IQorXmlDomDocument>()};
    return map;
}

} // namespace qorxml
