/*
 * Answers questions about a finished XPath selection by position, counting from 0. The selection
 * is fixed at construction, but names and values are read from the shared tree at each call, so
 * later edits to them show. The COM getters check the out pointer first, then the index where
 * there is one, and leave the out value unwritten when they refuse.
 */
#include "Components/Utility/QorXml/CXmlNodeList.h"

#include "Components/Utility/QorXml/CXmlDoc.h"

#include "Platform/Text/CodePage.h"

namespace qorxml {

using namespace QORXMLLib;

namespace {

BSTR wideText(const std::string& utf8)
{
    return BSTR(platform::CodePage::utf8ToUtf16(utf8));
}

} // namespace

CXmlNodeList::CXmlNodeList(std::shared_ptr<pugi::xml_document> document, pugi::xpath_node_set nodes)
    : m_document(std::move(document)), m_nodes(std::move(nodes))
{
}

std::span<const com::InterfaceEntry> CXmlNodeList::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CXmlNodeList, IQorXmlNodeList>(),
        com::interfaceEntryVia<CXmlNodeList, IDispatch, IQorXmlNodeList>(),
    };
    return map;
}

std::span<const CXmlNodeList::Member> CXmlNodeList::dispatchMembers()
{
    namespace id = dispid::IQorXmlNodeList;
    static constexpr Member members[] = {
        Member::propertyGet<&CXmlNodeList::get_length>(u"length", id::length),
        Member::method<&CXmlNodeList::GetNodeName>(u"GetNodeName", id::GetNodeName, u"nIndex"),
        Member::method<&CXmlNodeList::GetNodeText>(u"GetNodeText", id::GetNodeText, u"nIndex"),
        Member::method<&CXmlNodeList::GetAttribute>(u"GetAttribute", id::GetAttribute, u"nIndex,bstrName"),
    };
    return members;
}

HRESULT CXmlNodeList::get_length(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(m_nodes.size());
    return S_OK;
}

HRESULT CXmlNodeList::GetNodeName(LONG nIndex, BSTR* bstrName)
{
    if (!bstrName)
        return E_POINTER;
    if (!isIndex(nIndex))
        return DISP_E_BADINDEX;
    // The attribute must be tested first: for a selected attribute, pugixml's node() is empty and
    // would give no name.
    const pugi::xpath_node selected = m_nodes[nIndex];
    *bstrName = wideText(selected.attribute() ? selected.attribute().name() : CXmlDoc::nodeName(selected.node()));
    return S_OK;
}

HRESULT CXmlNodeList::GetNodeText(LONG nIndex, BSTR* bstrText)
{
    if (!bstrText)
        return E_POINTER;
    if (!isIndex(nIndex))
        return DISP_E_BADINDEX;
    const pugi::xpath_node selected = m_nodes[nIndex];
    *bstrText = wideText(selected.attribute() ? selected.attribute().value() : CXmlDoc::nodeText(selected.node()));
    return S_OK;
}

// Looks the attribute up on the selected node. pugixml compares attribute names exactly, case
// included, unlike the element paths of CXmlDoc.
HRESULT CXmlNodeList::GetAttribute(LONG nIndex, const BSTR& bstrName, BSTR* bstrValue)
{
    if (!bstrValue)
        return E_POINTER;
    if (!isIndex(nIndex))
        return DISP_E_BADINDEX;
    // When the selection is itself an attribute, node() is empty, so the lookup finds nothing and
    // the answer is a default BSTR.
    const pugi::xml_attribute attribute =
        m_nodes[nIndex].node().attribute(platform::CodePage::utf16ToUtf8(bstrName.view()).c_str());
    *bstrValue = attribute ? wideText(attribute.value()) : BSTR();
    return S_OK;
}

// Has no HRESULT to report a bad index with, so an empty xpath_node stands for it.
pugi::xpath_node CXmlNodeList::node(LONG nIndex)
{
    return isIndex(nIndex) ? m_nodes[nIndex] : pugi::xpath_node();
}

} // namespace qorxml
