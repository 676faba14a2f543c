#include "Components/Utility/QorXml/CXmlDoc.h"

#include "Shared/Xml/ElementPath.h"

#include "Platform/Files/NameCase.h"
#include "Shared/Xml/Utf8Declaration.h"

#include <sstream>

namespace qorxml {

using kvxml::ElementPath;

namespace {

// The declaration is kept as a node, as the DOM kept it: paths start below the document's first child.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;

struct TextCollector : pugi::xml_tree_walker {
    std::string text;
    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        return true;
    }
};

} // namespace

CXmlDoc::CXmlDoc() : m_document(std::make_shared<pugi::xml_document>()) {}

pugi::xml_node CXmlDoc::FindNode(std::string_view path) const
{
    const std::vector<std::string> names = ElementPath::names(path);
    if (names.empty())
        return *m_document;
    if (!m_document->first_child())
        return {};
    pugi::xml_node current = *m_document;
    pugi::xml_node found;
    for (const std::string& name : names) {
        if (!current.first_child())
            return {};
        const ElementPath::Name wanted = ElementPath::parse(name);
        found = {};
        int matches = 0;
        for (pugi::xml_node child = current.first_child(); child; child = child.next_sibling()) {
            if (namesMatch(nodeName(child), wanted.match) && matches++ == wanted.index) {
                found = child;
                break;
            }
        }
        if (found)
            current = found;
    }
    return found;
}

bool CXmlDoc::CreatePath(std::string_view path, std::string_view value)
{
    const std::vector<std::string> names = ElementPath::names(path);
    pugi::xml_node parent = m_document->first_child();
    for (std::size_t count = 1; count <= names.size(); ++count) {
        const std::string prefix = ElementPath::join(names, count);
        if (const pugi::xml_node existing = FindNode(prefix)) {
            parent = existing;
            continue;
        }
        const std::string& last = names[count - 1];
        const std::string elementName = last.substr(0, last.find('('));
        pugi::xml_node container = parent ? parent : static_cast<pugi::xml_node>(*m_document);
        // pugixml refuses a child of a declaration or a text node, where the DOM raised an error.
        parent = container.append_child(elementName.c_str());
        if (!parent)
            return false;
    }
    const pugi::xml_node node = FindNode(path);
    if (!node)
        return false;
    return value.empty() || setNodeText(node, value);
}

bool CXmlDoc::parse(std::string_view utf8)
{
    const pugi::xml_parse_result result =
        m_document->load_buffer(utf8.data(), utf8.size(), parseOptions, pugi::encoding_utf8);
    if (!result)
        m_document->reset();
    return static_cast<bool>(result);
}

bool CXmlDoc::loadFile(const std::string& path)
{
    const pugi::xml_parse_result result = m_document->load_file(path.c_str(), parseOptions);
    if (!result)
        m_document->reset();
    return static_cast<bool>(result);
}

std::string CXmlDoc::fileText()
{
    kvxml::declareUtf8(*m_document);
    std::ostringstream text;
    m_document->save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

std::string CXmlDoc::xml() const
{
    std::ostringstream text;
    m_document->save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

std::string CXmlDoc::nodeName(pugi::xml_node node)
{
    switch (node.type()) {
    case pugi::node_document:
        return "#document";
    case pugi::node_pcdata:
        return "#text";
    case pugi::node_cdata:
        return "#cdata-section";
    case pugi::node_comment:
        return "#comment";
    default:
        return node.name();
    }
}

std::string CXmlDoc::nodeText(pugi::xml_node node)
{
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return node.value();
    TextCollector collector;
    node.traverse(collector);
    return collector.text;
}

bool CXmlDoc::setNodeText(pugi::xml_node node, std::string_view text)
{
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return node.set_value(std::string(text).c_str());
    if (node.type() != pugi::node_element)
        return false;
    while (node.first_child())
        node.remove_child(node.first_child());
    return text.empty() || node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

bool CXmlDoc::namesMatch(std::string_view left, std::string_view right)
{
    return platform::NameCase::equal(left, right);
}

} // namespace qorxml
