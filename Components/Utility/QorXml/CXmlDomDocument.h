#pragma once
// What GetXMLDocument hands out: a counted reference to the document, which stays alive while it is held.

#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Com/ObjectRoot.h"

#include <memory>
#include <span>

namespace qorxml {

class CXmlDomDocument : public com::ObjectRoot, public QORXMLLib::IQorXmlDomDocument {
public:
    explicit CXmlDomDocument(std::shared_ptr<pugi::xml_document> document) : m_document(std::move(document)) {}

    static std::span<const com::InterfaceEntry> interfaceMap();

    pugi::xml_document& document() override { return *m_document; }

private:
    std::shared_ptr<pugi::xml_document> m_document;
};

} // namespace qorxml
