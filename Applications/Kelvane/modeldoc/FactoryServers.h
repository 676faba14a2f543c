#pragma once
// The factory servers a program document asks about its file: the factory root of the program's profile, the
// factory server with that root set, and the XML document server over a factory file. The factory structure
// server is the document's own (FactoryStructure).

#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/ComPtr.h"

#include <string>

namespace kelvane {

class FactoryServers {
public:
    // The default directory of the program's profile in native form; empty means no factory.
    static std::string Root();
    // Null without a factory or the server, or when it refuses the root; no message.
    static com::ComPtr<QorFactoryLib::IFactory> Factory();
    // The file loaded into a new XML document server; null when there is no server or it does not load.
    static com::ComPtr<QORXMLLib::IQorXmlDocument> LoadXml(const std::string& file);
    // The element's text; empty when it is missing.
    static std::string NodeText(QORXMLLib::IQorXmlDocument& document, const std::string& path);
    // What a factory server answers about the program file (its station, robot or definition file); a failed
    // call throws its COM error.
    template <typename Server>
    static std::string Answer(HRESULT (Server::*ask)(const BSTR&, BSTR*), Server& server, const std::string& path)
    {
        BSTR answer;
        com::ComError::check((server.*ask)(BSTR::fromUtf8(path), &answer));
        return answer.toUtf8();
    }
};

} // namespace kelvane
