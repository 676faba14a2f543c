/*
 * Answers COM calls about the factory tree by turning BSTR arguments into native strings, asking
 * CFactoryBase, and turning the result back into a BSTR. A station, robot or name that is not
 * found gives an empty result with S_OK rather than a failure code. GetFile chains two searches,
 * first the station by name and then a robot in that station's folder. GetName reads the file with
 * pugixml and picks its query by the type that GetType reports.
 */
#include "Components/Factory/QorFactory/CFactory.h"

#include "Platform/Com/BstrPath.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <pugixml.hpp>

#include <filesystem>

namespace qorfactory {

using namespace QorFactoryLib;
using kvshared::FactoryXmlDocument;

namespace {

// The first node's text, as the DOM gave it: all text below the node, or empty when nothing matches.
const char* nameQueryFor(int type)
{
    switch (type) {
    case typeFactory:
        return "string(//Factory/Name)";
    case typeStation:
        return "string(//Station/Name)";
    case typeRobot:
        return "string(//Robot/Name)";
    default:
        return nullptr;
    }
}

// Checks the size before parsing, so that a file over maxFileBytes is turned away without being
// read into memory. A file whose size cannot be read, such as a missing one, also gives false.
bool loadDom(pugi::xml_document& dom, const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > FactoryXmlDocument::maxFileBytes)
        return false;
    return dom.load_file(path.c_str());
}

} // namespace

std::span<const com::InterfaceEntry> CFactory::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CFactory, IFactory>(),
        com::interfaceEntryVia<CFactory, IDispatch, IFactory>(),
    };
    return map;
}

std::span<const CFactory::Member> CFactory::dispatchMembers()
{
    namespace id = dispid::IFactory;
    static constexpr Member members[] = {
        Member::propertyGet<&CFactory::get_FactoryRoot>(u"FactoryRoot", id::FactoryRoot),
        Member::propertyPut<&CFactory::put_FactoryRoot>(u"FactoryRoot", id::FactoryRoot),
        Member::method<&CFactory::GetType>(u"GetType", id::GetType, u"File"),
        Member::method<&CFactory::GetRobotFor>(u"GetRobotFor", id::GetRobotFor, u"Path"),
        Member::method<&CFactory::GetStationFor>(u"GetStationFor", id::GetStationFor, u"Path"),
        Member::method<&CFactory::GetFactory>(u"GetFactory", id::GetFactory),
        Member::method<&CFactory::GetFile>(u"GetFile", id::GetFile, u"strStationName,strRobotName"),
        Member::method<&CFactory::GetName>(u"GetName", id::GetName, u"strFile"),
    };
    return members;
}

HRESULT CFactory::get_FactoryRoot(BSTR* pVal)
{
    if (!pVal)
        return E_PENDING;
    *pVal = com::fromPath(FactoryRoot());
    return S_OK;
}

HRESULT CFactory::put_FactoryRoot(const BSTR& newVal)
{
    SetFactoryRoot(com::toPath(newVal).string());
    return S_OK;
}

HRESULT CFactory::GetType(const BSTR& File, int* Type)
{
    if (!Type)
        return E_POINTER;
    *Type = _GetType(com::toPath(File).string());
    return S_OK;
}

HRESULT CFactory::GetRobotFor(const BSTR& Path, BSTR* Robot)
{
    if (!Robot)
        return E_POINTER;
    *Robot = com::fromPath(RobotFileFor(com::toPath(Path).string()));
    return S_OK;
}

HRESULT CFactory::GetStationFor(const BSTR& Path, BSTR* Station)
{
    if (!Station)
        return E_POINTER;
    *Station = com::fromPath(StationFileFor(com::toPath(Path).string()));
    return S_OK;
}

HRESULT CFactory::GetFactory(BSTR* Factory)
{
    if (!Factory)
        return E_POINTER;
    *Factory = BSTR();
    // The root ends with a slash, so the name can be appended directly: /plant/ gives
    // /plant/Factory.xml. Whether that file exists is not checked.
    if (!FactoryRoot().empty())
        *Factory = com::fromPath(FactoryRoot() + "Factory.xml");
    return S_OK;
}

HRESULT CFactory::GetFile(const BSTR& strStationName, const BSTR& strRobotName, BSTR* strReturn)
{
    if (!strReturn)
        return E_POINTER;
    *strReturn = BSTR();
    const std::string stationFile = GetStation(strStationName.toUtf8());
    if (stationFile.empty())
        return S_OK;
    // A null robot name asks for the station's own file. An empty string that is not null goes on
    // to the robot search and is compared as a name.
    if (strRobotName.IsNull()) {
        *strReturn = com::fromPath(stationFile);
        return S_OK;
    }
    const std::string robotFile = GetRobot(stationFile, strRobotName.toUtf8());
    if (!robotFile.empty())
        *strReturn = com::fromPath(robotFile);
    return S_OK;
}

HRESULT CFactory::GetName(const BSTR& strFile, BSTR* strName)
{
    if (!strName)
        return E_POINTER;
    *strName = BSTR();
    const std::string file = com::toPath(strFile).string();
    pugi::xml_document dom;
    // A file that does not load leaves the default BSTR set above; once it has loaded, a missing
    // name or a failed query gives an empty string instead.
    if (!loadDom(dom, file))
        return S_OK;
    int type = typeUnknown;
    // This reads the file a second time, through FactoryXmlDocument. A type it cannot tell has no
    // query, so the name comes out empty.
    GetType(strFile, &type);
    const char* query = nameQueryFor(type);
    try {
        *strName = BSTR::fromUtf8(query ? pugi::xpath_query(query).evaluate_string(dom) : std::string());
    } catch (const std::exception&) {
        *strName = BSTR(u"");
    }
    return S_OK;
}

} // namespace qorfactory
