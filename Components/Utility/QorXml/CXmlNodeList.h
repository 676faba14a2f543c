/*
 * Declares a list that owns its set of selected nodes and shares ownership of the tree they point
 * into, so it can outlive the object that made it.
 */
#pragma once
// What GetNodeList hands out: the nodes an XPath expression selected, holding the document alive.

#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <memory>
#include <span>

namespace qorxml {

class CXmlNodeList : public com::ObjectRoot, public com::DispatchImpl<CXmlNodeList, QORXMLLib::IQorXmlNodeList> {
public:
    CXmlNodeList(std::shared_ptr<pugi::xml_document> document, pugi::xpath_node_set nodes);

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CXmlNodeList>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_length(LONG* pVal) override;
    HRESULT GetNodeName(LONG nIndex, BSTR* bstrName) override;
    HRESULT GetNodeText(LONG nIndex, BSTR* bstrText) override;
    HRESULT GetAttribute(LONG nIndex, const BSTR& bstrName, BSTR* bstrValue) override;
    pugi::xpath_node node(LONG nIndex) override;

private:
    // With three nodes, 0 to 2 pass while -1 and 3 do not; an empty list accepts no index.
    bool isIndex(LONG index) const { return index >= 0 && static_cast<std::size_t>(index) < m_nodes.size(); }

    // Must be held because the entries of m_nodes are mere handles into this tree and do not keep
    // it alive.
    std::shared_ptr<pugi::xml_document> m_document;
    pugi::xpath_node_set m_nodes;
};

} // namespace qorxml
