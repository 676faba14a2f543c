#pragma once
// One XML document of the document server for one operation of the factory server, and the walk over the
// station or robot folders whose file loads into it. Paths are native UTF-8 text.

#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Com/ComPtr.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvshared {

class FactoryXmlDocument {
public:
    // Factory files are a few elements; a larger file is taken as one that does not load, so that a hostile
    // file cannot fill the memory.
    static constexpr std::uintmax_t maxFileBytes = 16u << 20;

    // The document, or nothing after the message that the document server is not installed.
    static std::optional<FactoryXmlDocument> create();
    static void showNotInstalled();

    // The server's load result (0 when loaded); nothing when the server failed.
    std::optional<int> Load(const std::string& path);
    std::optional<std::string> RootName();
    // The element's text; empty for a missing element, nothing when the server failed.
    std::optional<std::string> GetNode(const std::string& elementPath);
    // Writers: true when the server did the work.
    bool SetNode(const std::string& elementPath, const std::string& value);
    bool SaveAs(const std::string& path);
    bool SetXml(const std::string& xml);
    std::optional<std::string> GetXml();
    // The document itself, for edits of whole elements; null when the server gives none.
    com::ComPtr<QORXMLLib::IQorXmlDomDocument> Dom();

    // The file named fileName (in any letter case) of each subfolder of folder that loads, in the order the
    // folder lists, handed to visit until it returns true: that file is the result; empty when none. A load
    // that fails in the server passes the folder over, after the trace line when one is given ("%s": the file).
    std::string findLoadingFile(const std::string& folder, std::string_view fileName,
                                const std::function<bool(const std::string& file)>& visit,
                                const char16_t* loadFailureTrace = nullptr);

private:
    explicit FactoryXmlDocument(com::ComPtr<QORXMLLib::IQorXmlDocument> document);

    com::ComPtr<QORXMLLib::IQorXmlDocument> m_document;
};

} // namespace kvshared
