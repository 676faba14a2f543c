#pragma once
// One XML document of the document server for one call or one loop of the structure server. A document
// server that cannot be made leaves the document empty without a message: its reads are then empty.

#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Com/ComPtr.h"

#include <cstdint>
#include <string>

namespace torvoplantree {

class PlantreeDocument {
public:
    // Factory files are a few elements; a larger file is taken as one that does not load.
    static constexpr std::uintmax_t maxFileBytes = 16u << 20;

    PlantreeDocument();

    bool exists() const { return static_cast<bool>(m_document); }
    // 0 when loaded; 3 without a document.
    int Load(const std::string& path);
    // The element's text at a backslash path; empty without a document.
    std::string GetNode(const std::string& elementPath);
    // Creates the missing elements of the path; false without a document or when the server refuses.
    bool SetNode(const std::string& elementPath, const std::string& value);
    bool SaveAs(const std::string& path);
    // The element's text in folder's file of that name (any letter case); empty when anything fails.
    std::string NodeOfFileIn(const std::string& folder, const std::string& fileName, const std::string& elementPath);

private:
    com::ComPtr<QORXMLLib::IQorXmlDocument> m_document;
};

} // namespace torvoplantree
