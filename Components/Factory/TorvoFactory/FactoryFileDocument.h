#pragma once
// One XML document of the document server for one load or save of a factory file, or for one walk over the
// robot library. A document server that cannot be made leaves the document empty: loads and saves then fail.

#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Com/ComPtr.h"

#include <cstdint>
#include <string>

namespace torvofactory {

class FactoryFileDocument {
public:
    // Factory and definition files are a few elements; a larger file is taken as one that does not load.
    static constexpr std::uintmax_t maxFileBytes = 16u << 20;

    FactoryFileDocument();

    bool exists() const { return static_cast<bool>(m_document); }
    bool Load(const std::string& path);
    // The element's text at a backslash path; empty when it is missing.
    std::string GetNode(const std::string& elementPath);
    // Creates the missing elements of the path.
    bool SetNode(const std::string& elementPath, const std::string& value);
    bool SaveAs(const std::string& path);

private:
    com::ComPtr<QORXMLLib::IQorXmlDocument> m_document;
};

} // namespace torvofactory
