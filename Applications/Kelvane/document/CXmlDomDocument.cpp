/*
 * Wraps one pugixml document so that callers work with plain strings and XPath. Reads go through
 * selectNode, which turns an invalid expression into an empty result; pugixml's null handles then
 * give empty strings without a check at each step. Text is written only after CreateNodePath has
 * made the missing elements.
 */
#include "Applications/Kelvane/document/CXmlDomDocument.h"

#include "Platform/Com/ComError.h"
#include "Platform/Files/SafeSave.h"

#include <algorithm>
#include <sstream>

namespace kelvane {

void CXmlDomDocument::Create()
{
    m_document.reset();
}

bool CXmlDomDocument::Load(const std::string& xml)
{
    return static_cast<bool>(m_document.load_buffer(xml.data(), xml.size()));
}

bool CXmlDomDocument::LoadFile(const std::string& path)
{
    return static_cast<bool>(m_document.load_file(path.c_str()));
}

HRESULT CXmlDomDocument::SaveFile(const std::string& path) const
{
    // The whole document is formatted in memory first, so SafeSave receives finished text in a
    // single call.
    std::ostringstream text;
    m_document.save(text, "\t");
    std::string error;
    if (!platform::SafeSave::write(path, text.str(), &error))
        throw com::ComError(E_FAIL, BSTR::fromUtf8(error));
    return S_OK;
}

pugi::xpath_node CXmlDomDocument::selectNode(const std::string& xpath) const
{
    try {
        return m_document.select_node(xpath.c_str());
    } catch (const pugi::xpath_exception&) {
        return {};
    }
}

std::string CXmlDomDocument::GetAttributeText(const std::string& xpath, const std::string& attributeName) const
{
    return selectNode(xpath).node().attribute(attributeName.c_str()).value();
}

std::string CXmlDomDocument::GetNodeText(const std::string& xpath) const
{
    return selectNode(xpath).node().text().get();
}

bool CXmlDomDocument::CreateNodePath(const std::string& xpath)
{
    const std::size_t start = xpath.find_first_not_of('/');
    if (start == std::string::npos)
        return false;
    std::string path = "/";
    std::size_t at = start;
    while (at < xpath.size()) {
        // After the last slash find returns npos; the cap at the size makes the remainder the last
        // step and lets end + 1 finish the loop.
        const std::size_t end = std::min(xpath.find('/', at), xpath.size());
        const std::string name = xpath.substr(at, end - at);
        const std::string stepPath = path + "/" + name;
        if (!selectNode(stepPath)) {
            // Only a missing step is checked, so item[2] passes when it already selects a node. A
            // doubled slash inside the path gives an empty name and fails here. Elements made for
            // earlier steps stay in the document after a failure.
            pugi::xml_node parent = path == "/" ? m_document : selectNode(path).node();
            if (!parent || name.empty() || name.find_first_of("[]@:()*") != std::string::npos ||
                !parent.append_child(name.c_str()))
                return false;
        }
        path = stepPath;
        at = end + 1;
    }
    return true;
}

bool CXmlDomDocument::SetNodeText(const std::string& xpath, const std::string& text)
{
    if (!CreateNodePath(xpath))
        return false;
    pugi::xml_node node = selectNode(xpath).node();
    // An expression that selects an attribute has no node, which makes the result false.
    return node && node.text().set(text.c_str());
}

} // namespace kelvane
