#pragma once
// The main program's own small holder of an XML document: the factory-open server's answer is read from it, and
// the factory-open data (a program's workpiece list) is written through it.

#include "Platform/Com/HResult.h"

#include <pugixml.hpp>

#include <string>

namespace kelvane {

class CXmlDomDocument {
public:
    // A fresh, empty document in place of the held one.
    void Create();
    // The XML text itself (not a file name); false when it does not parse, leaving the document empty.
    bool Load(const std::string& xml);
    bool LoadFile(const std::string& path);
    // S_OK; a failed write keeps the old file and throws com::ComError.
    HRESULT SaveFile(const std::string& path) const;
    // The attribute of the first node the XPath selects; empty when nothing is selected, the node lacks the
    // attribute or the expression is not valid.
    std::string GetAttributeText(const std::string& xpath, const std::string& attributeName) const;
    // The text of the first node the XPath selects; empty when nothing is selected or the expression is not valid.
    std::string GetNodeText(const std::string& xpath) const;
    // Makes every element along a slash-separated path exist. A missing step that carries a predicate cannot be
    // made from its text and fails the path.
    bool CreateNodePath(const std::string& xpath);
    // The path made, then the text of the node it selects set; false when the path cannot be made.
    bool SetNodeText(const std::string& xpath, const std::string& text);

private:
    pugi::xpath_node selectNode(const std::string& xpath) const;

    pugi::xml_document m_document;
};

} // namespace kelvane
