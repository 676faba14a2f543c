#pragma once
// The document of an XML document object and the element-path helpers over it. Node names match paths
// without regard to case; a node's text is the text of all its descendants joined, as the DOM gave it.

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qorxml {

class CXmlDoc {
public:
    CXmlDoc();

    pugi::xml_document& document() { return *m_document; }
    const std::shared_ptr<pugi::xml_document>& sharedDocument() const { return m_document; }

    // The node at a path, or an empty node. The empty path is the document itself; a name missing in the
    // middle of a path is passed over (A\Missing\C finds the child C of A).
    pugi::xml_node FindNode(std::string_view path) const;
    // Creates the path's missing elements and sets the text of the last one when value is not empty.
    bool CreatePath(std::string_view path, std::string_view value);

    // Replaces the content by a new document parsed from UTF-8 text; a text that does not parse, or that holds a
    // reference to character 0, leaves the document empty.
    bool parse(std::string_view utf8);
    // As parse, from a file in any encoding pugixml recognises.
    bool loadFile(const std::string& path);
    // The whole document as XML text, without added formatting. Here and in the file a carriage return in text
    // is written as a reference, so that it reads back as itself.
    std::string xml() const;
    // The document as a file holds it: UTF-8, one element a line, indented by tabs. A declaration of another
    // encoding is changed to declare UTF-8.
    std::string fileText();

    static std::string nodeName(pugi::xml_node node);
    static std::string nodeText(pugi::xml_node node);
    // The content becomes one text node (none for the empty text).
    static bool setNodeText(pugi::xml_node node, std::string_view text);
    static bool namesMatch(std::string_view left, std::string_view right);

private:
    // Loads through load with the reading options it is given; on failure the document is left empty.
    bool loaded(const std::function<pugi::xml_parse_result(pugi::xml_document&, unsigned)>& load);

    std::shared_ptr<pugi::xml_document> m_document;
};

} // namespace qorxml
