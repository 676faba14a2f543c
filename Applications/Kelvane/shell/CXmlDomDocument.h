#pragma once
// The main program's own small holder of an XML document: the factory-open server's answer is read from it, and
// the factory-open data is written through it.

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

private:
    pugi::xml_document m_document;
};

} // namespace kelvane
