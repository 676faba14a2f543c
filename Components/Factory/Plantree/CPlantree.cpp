/*
 * Answers questions about a factory laid out on disk as a root folder with station folders below
 * it and robot folders below those, and offers them as a COM automation object. SetFactoryRoot
 * stores the root that the other queries start from. Questions by name or number go through
 * Walk(), while questions about a given path cut it into folder names in FolderBelowRoot, without
 * listing stations. Names, robot types and controller folders are read from the XML files in those
 * folders. Open lets the user pick an entry and returns it as an open-struct string, which the
 * FromOpenStruct methods parse again to find its type, alias or files.
 */
#include "Components/Factory/Plantree/CPlantree.h"

#include "Components/Factory/Plantree/CDlgFactoryConfiguration.h"
#include "Components/Factory/Plantree/CDlgOpen.h"
#include "Components/Factory/Plantree/MappingResolver.h"
#include "Components/Factory/Plantree/OpenStructString.h"
#include "Components/Factory/Plantree/PlantreeDocument.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/DirectoryListing.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Shared/FactoryFiles/CRobotLibraryBase.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/TokenString/CTokenString.h"
#include "Shared/Trace/TraceMessage.h"

#include <algorithm>
#include <filesystem>

namespace torvoplantree {

using namespace TORVOPLANTREELib;

namespace {

// The value the dialogs test for: 1, not the automation value -1.
constexpr VARIANT_BOOL found = 1;

// Follows links, so a link to a folder counts as one. The error_code overload makes a missing or
// unreadable path give false instead of an exception.
bool isFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// A link inside the folder may lead anywhere: path is taken below it only when it is so once every link is
// followed, as well as by its names.
bool leadsBelow(const std::string& path, const std::string& folder)
{
    return platform::PathInsideAfterLinks(path, folder).has_value();
}

// The match is exact, including upper and lower case, and the first of several equal names wins.
// The result points into the given vector, so it may be kept only as long as that vector lives; a
// temporary will do when just the null test matters.
const PlantreeWalk::NamedFolder* named(const std::vector<PlantreeWalk::NamedFolder>& folders,
                                       const std::string& name)
{
    const auto match =
        std::find_if(folders.begin(), folders.end(), [&](const PlantreeWalk::NamedFolder& f) { return f.name == name; });
    return match == folders.end() ? nullptr : &*match;
}

void showNoDefinitionFiles()
{
    platform::showMessageOrLog(
        QorLanguage::ModuleLanguage::Text("Plantree", "No robot definition files found in the robot library."),
        QorLanguage::ModuleLanguage::Text("Plantree", "Error"), MB_OK | MB_ICONSTOP);
}

} // namespace

// IDispatch is reached by way of IPlantree, so a client asking for either interface gets the same
// object. The table is static because the returned span only refers to it.
std::span<const com::InterfaceEntry> CPlantree::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CPlantree, IPlantree>(),
        com::interfaceEntryVia<CPlantree, IDispatch, IPlantree>(),
    };
    return map;
}

// Ties the names and ids that late-bound clients use to the C++ methods. The names must stay
// spelled exactly as they are, since such clients look them up as text. The last string lists the
// input parameters in the order of the signature, separated by commas; the result pointer is not
// among them.
std::span<const CPlantree::Member> CPlantree::dispatchMembers()
{
    namespace id = dispid::IPlantree;
    static constexpr Member members[] = {
        Member::method<&CPlantree::SetFactoryRoot>(u"SetFactoryRoot", id::SetFactoryRoot, u"strFactoryRootDirectory"),
        Member::method<&CPlantree::Configure>(u"Configure", id::Configure),
        Member::method<&CPlantree::GetFactoryRoot>(u"GetFactoryRoot", id::GetFactoryRoot),
        Member::method<&CPlantree::GetNumberOfStations>(u"GetNumberOfStations", id::GetNumberOfStations),
        Member::method<&CPlantree::GetFactoryName>(u"GetFactoryName", id::GetFactoryName),
        Member::method<&CPlantree::GetStationName>(u"GetStationName", id::GetStationName, u"nStation"),
        Member::method<&CPlantree::GetNumberOfRobotsInStation>(u"GetNumberOfRobotsInStation",
                                                               id::GetNumberOfRobotsInStation, u"strStation"),
        Member::method<&CPlantree::GetRobotNameInStation>(u"GetRobotNameInStation", id::GetRobotNameInStation,
                                                          u"strStation,nRobot"),
        Member::method<&CPlantree::GetPathToStation>(u"GetPathToStation", id::GetPathToStation, u"strStation"),
        Member::method<&CPlantree::GetPathToRobotInStation>(u"GetPathToRobotInStation", id::GetPathToRobotInStation,
                                                            u"strStation,strRobot"),
        Member::method<&CPlantree::DoesStationExsist>(u"DoesStationExsist", id::DoesStationExsist, u"strStation"),
        Member::method<&CPlantree::DoesRobotInStationExsist>(u"DoesRobotInStationExsist",
                                                             id::DoesRobotInStationExsist, u"strStation,strRobot"),
        Member::method<&CPlantree::GetStationFileFor>(u"GetStationFileFor", id::GetStationFileFor, u"strFile"),
        Member::method<&CPlantree::GetRobotFileFor>(u"GetRobotFileFor", id::GetRobotFileFor, u"strFile"),
        Member::method<&CPlantree::Open>(u"Open", id::Open),
        Member::method<&CPlantree::GetFileFromOpenStruct>(u"GetFileFromOpenStruct", id::GetFileFromOpenStruct,
                                                          u"strOpenStruct"),
        Member::method<&CPlantree::GetTypeFromOpenStruct>(u"GetTypeFromOpenStruct", id::GetTypeFromOpenStruct,
                                                          u"strOpenStruct"),
        Member::method<&CPlantree::GetAliasFromOpenStruct>(u"GetAliasFromOpenStruct", id::GetAliasFromOpenStruct,
                                                           u"strOpenStruct"),
        Member::method<&CPlantree::GetMappingFileFromOpenStruct>(u"GetMappingFileFromOpenStruct",
                                                                 id::GetMappingFileFromOpenStruct, u"strOpenStruct"),
        Member::method<&CPlantree::GetStationNameFor>(u"GetStationNameFor", id::GetStationNameFor, u"strPath"),
        Member::method<&CPlantree::GetRobotNameFor>(u"GetRobotNameFor", id::GetRobotNameFor, u"strPath"),
        Member::method<&CPlantree::GetPathToRobotControllerInStation>(
            u"GetPathToRobotControllerInStation", id::GetPathToRobotControllerInStation, u"strStation,strRobot"),
        Member::method<&CPlantree::GetRobotDefinitionFileFor>(u"GetRobotDefinitionFileFor",
                                                              id::GetRobotDefinitionFileFor, u"strFile"),
        Member::method<&CPlantree::GetPathToRobotControllerFor>(u"GetPathToRobotControllerFor",
                                                                id::GetPathToRobotControllerFor, u"strFile"),
    };
    return members;
}

// The member is assigned only after the checks have passed, so a failed call keeps the previous
// root. An empty string fails as well and therefore cannot be used to clear the root.
HRESULT CPlantree::SetFactoryRoot(const BSTR& strFactoryRootDirectory)
{
    const std::string given = com::toPath(strFactoryRootDirectory).string();
    if (given.empty())
        return E_FAIL;
    std::string root = platform::WindowsPath::toNative(given).string();
    // The stored root ends with "/", and FolderBelowRoot relies on this when it appends the first
    // folder name directly: "/f" is kept as "/f/", which makes "/f/S1" and not "/fS1".
    if (root.back() != '/')
        root += '/';
    if (!isFolder(root))
        return E_FAIL;
    m_strFactoryRoot = root;
    return S_OK;
}

// Needs a root, because Self() gives nothing without one. Cancelling the dialog is reported as
// S_FALSE, which still passes a SUCCEEDED test, so a caller who cares must compare with S_OK.
HRESULT CPlantree::Configure()
{
    const com::ComPtr<IPlantree> self = Self();
    if (!self)
        return E_FAIL;
    CDlgFactoryConfiguration dialog(self.get());
    return dialog.exec() == QDialog::Accepted ? S_OK : S_FALSE;
}

HRESULT CPlantree::GetFactoryRoot(BSTR* strFactoryRootDirectory)
{
    if (!strFactoryRootDirectory)
        return E_POINTER;
    if (!HasRoot())
        return E_FAIL;
    *strFactoryRootDirectory = com::fromPath(m_strFactoryRoot);
    return S_OK;
}

HRESULT CPlantree::GetNumberOfStations(int* nStations)
{
    if (!nStations)
        return E_POINTER;
    if (!HasRoot())
        return E_FAIL;
    *nStations = static_cast<int>(Walk().Stations().size());
    return S_OK;
}

HRESULT CPlantree::GetFactoryName(BSTR* strFactoryName)
{
    if (!strFactoryName)
        return E_POINTER;
    // A missing root is E_PENDING here, while the station and robot queries answer E_FAIL.
    if (!HasRoot())
        return E_PENDING;
    // The name comes from the XML file in the root, not from the name of the root folder. When
    // nothing is found there, the caller gets the plain word "Factory" with S_OK.
    const std::string name = PlantreeDocument().NodeOfFileIn(m_strFactoryRoot, "Factory.xml", "Factory\\Name");
    *strFactoryName = BSTR::fromUtf8(name.empty() ? "Factory" : name);
    return S_OK;
}

// Stations are numbered from 0: with three of them, 0 to 2 are valid and 3 or -1 gives E_FAIL with
// an empty name. The number is a position in the list Walk() delivers, so it fits the count from
// GetNumberOfStations only while the factory's stations stay the same.
HRESULT CPlantree::GetStationName(int nStation, BSTR* strStationName)
{
    if (!strStationName)
        return E_POINTER;
    *strStationName = BSTR(u"");
    if (!HasRoot())
        return E_FAIL;
    const std::vector<PlantreeWalk::NamedFolder> stations = Walk().Stations();
    if (nStation < 0 || static_cast<std::size_t>(nStation) >= stations.size())
        return E_FAIL;
    *strStationName = BSTR::fromUtf8(stations[nStation].name);
    return S_OK;
}

HRESULT CPlantree::GetNumberOfRobotsInStation(const BSTR& strStation, int* nRobots)
{
    if (!nRobots)
        return E_POINTER;
    *nRobots = 0;
    if (!HasRoot())
        return E_FAIL;
    // The count is already 0 at this point, so an unknown station leaves 0 together with E_FAIL,
    // whereas a station without robots gives 0 with S_OK.
    const std::optional<std::string> station = Walk().StationFolder(strStation.toUtf8());
    if (!station)
        return E_FAIL;
    *nRobots = static_cast<int>(PlantreeWalk::Robots(*station).size());
    return S_OK;
}

HRESULT CPlantree::GetRobotNameInStation(const BSTR& strStation, int nRobot, BSTR* strRobotName)
{
    if (!strRobotName)
        return E_POINTER;
    *strRobotName = BSTR(u"");
    if (!HasRoot())
        return E_FAIL;
    const std::optional<std::string> station = Walk().StationFolder(strStation.toUtf8());
    if (!station)
        return E_FAIL;
    // nRobot is a position in the same list that GetNumberOfRobotsInStation counts, starting at 0.
    const std::vector<PlantreeWalk::NamedFolder> robots = PlantreeWalk::Robots(*station);
    if (nRobot < 0 || static_cast<std::size_t>(nRobot) >= robots.size())
        return E_FAIL;
    *strRobotName = BSTR::fromUtf8(robots[nRobot].name);
    return S_OK;
}

HRESULT CPlantree::GetPathToStation(const BSTR& strStation, BSTR* strPath)
{
    if (!strPath)
        return E_POINTER;
    // There is no separate test for a root. A station that is not found and one with an empty
    // folder are treated alike: the caller gets an empty path and E_FAIL.
    const std::optional<std::string> station = Walk().StationFolder(strStation.toUtf8());
    *strPath = com::fromPath(station.value_or(""));
    return station && !station->empty() ? S_OK : E_FAIL;
}

HRESULT CPlantree::GetPathToRobotInStation(const BSTR& strStation, const BSTR& strRobot, BSTR* strPath)
{
    if (!strPath)
        return E_POINTER;
    const std::optional<std::string> robot = Walk().RobotFolder(strStation.toUtf8(), strRobot.toUtf8());
    *strPath = com::fromPath(robot.value_or(""));
    return robot && !robot->empty() ? S_OK : E_FAIL;
}

HRESULT CPlantree::DoesStationExsist(const BSTR& strStation, VARIANT_BOOL* bExsists)
{
    // The root is tested before the pointer, so without a root the answer is E_FAIL even for a
    // null bExsists, and the variable is left as it was.
    if (!HasRoot())
        return E_FAIL;
    if (!bExsists)
        return E_POINTER;
    *bExsists = named(Walk().Stations(), strStation.toUtf8()) ? found : VARIANT_FALSE;
    return S_OK;
}

HRESULT CPlantree::DoesRobotInStationExsist(const BSTR& strStation, const BSTR& strRobot, VARIANT_BOOL* bExsists)
{
    if (!bExsists)
        return E_POINTER;
    *bExsists = VARIANT_FALSE;
    if (!HasRoot())
        return E_FAIL;
    // The list is held in a variable because station points into it and is still used below, when
    // the robots of that folder are listed.
    const std::vector<PlantreeWalk::NamedFolder> stations = Walk().Stations();
    const PlantreeWalk::NamedFolder* station = named(stations, strStation.toUtf8());
    // An unknown station is a failure, unlike an unknown robot in a known station, which is S_OK
    // with VARIANT_FALSE.
    if (!station)
        return E_FAIL;
    if (named(PlantreeWalk::Robots(station->folder), strRobot.toUtf8()))
        *bExsists = found;
    return S_OK;
}

HRESULT CPlantree::GetStationFileFor(const BSTR& strFile, BSTR* strStationFile)
{
    if (!strStationFile)
        return E_POINTER;
    // Depth 1 is the station level, and the path must name something below the station folder.
    // With the root "/f/", "/f/S1/R1/a.csv" leads to the Station.xml of "/f/S1", but "/f/S1"
    // itself gives an empty string. That is still S_OK, so callers must look at the string.
    const std::optional<std::string> station = FolderBelowRoot(com::toPath(strFile).string(), 1, true);
    *strStationFile = com::fromPath(station ? FileIn(*station, "Station.xml") : std::string());
    return S_OK;
}

HRESULT CPlantree::GetRobotFileFor(const BSTR& strFile, BSTR* strRobotFile)
{
    if (!strRobotFile)
        return E_POINTER;
    // Depth 2 is the robot level: the first two names below the root make up the folder. The path
    // returned may name a file that does not exist, because FileIn falls back to the expected
    // name.
    const std::optional<std::string> robot = FolderBelowRoot(com::toPath(strFile).string(), 2, true);
    *strRobotFile = com::fromPath(robot ? FileIn(*robot, "Robot.xml") : std::string());
    return S_OK;
}

// Cancelling returns S_OK with an empty string, so the string and not the result code tells
// whether something was chosen.
HRESULT CPlantree::Open(BSTR* strOpenStruct)
{
    if (!strOpenStruct)
        return E_POINTER;
    *strOpenStruct = BSTR();
    const com::ComPtr<IPlantree> self = Self();
    if (!self)
        return E_FAIL;
    CDlgOpen dialog(self.get(), Walk());
    if (dialog.exec() == QDialog::Accepted)
        *strOpenStruct = BSTR::fromUtf8(dialog.OpenStruct());
    return S_OK;
}

HRESULT CPlantree::GetFileFromOpenStruct(const BSTR& strOpenStruct, BSTR* strFile)
{
    if (!strFile)
        return E_POINTER;
    PlantreeDocument document;
    // Tested before strFile is cleared, so on E_PENDING the caller's string is left untouched.
    if (!document.exists())
        return E_PENDING;
    *strFile = BSTR();
    com::ComPtr<TORVOCSVLib::ICSV> table;
    try {
        // Creating the table object may fail by result code, by a null pointer or by an exception.
        // All three become E_FAIL, so no exception from the creation reaches the COM client.
        if (FAILED(com::InstanceCreation::create(TORVOCSVLib::progId, table)) || !table)
            return E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
    const std::optional<OpenStructString> openStruct = OpenStructString::Parse(strOpenStruct.toUtf8());
    if (!openStruct)
        return E_FAIL;
    const std::optional<std::string> robotFolder = RobotFolderOf(openStruct->station, openStruct->robot);
    if (!robotFolder)
        return E_FAIL;
    // Without a factory root the robot's own folder takes its place as the second folder given to
    // the resolver.
    MappingResolver resolver(*robotFolder, HasRoot() ? m_strFactoryRoot : *robotFolder, document);
    const MappingResolver::Result result = resolver.FileFor(*openStruct, *table);
    // The file is handed over whenever the resolver supplies one, and the resolver's own result
    // code is returned unchanged beside it.
    if (result.file)
        *strFile = BSTR::fromUtf8(*result.file);
    return result.hr;
}

HRESULT CPlantree::GetTypeFromOpenStruct(const BSTR& strOpenStruct, int* nType)
{
    if (!nType)
        return E_FAIL;
    *nType = fsText;
    // The type is already fsText here, so a string that cannot be parsed leaves that value behind
    // along with E_FAIL.
    const std::optional<OpenStructString> openStruct = OpenStructString::Parse(strOpenStruct.toUtf8());
    if (!openStruct)
        return E_FAIL;
    *nType = openStruct->Type();
    return S_OK;
}

HRESULT CPlantree::GetAliasFromOpenStruct(const BSTR& strOpenStruct, BSTR* strAlias)
{
    if (!strAlias)
        return E_POINTER;
    // The alias is the entry part of the string itself; no mapping file is opened, so the answer
    // does not show that the entry still exists.
    const std::optional<OpenStructString> openStruct = OpenStructString::Parse(strOpenStruct.toUtf8());
    if (!openStruct)
        return E_FAIL;
    *strAlias = BSTR::fromUtf8(openStruct->entry);
    return S_OK;
}

HRESULT CPlantree::GetMappingFileFromOpenStruct(const BSTR& strOpenStruct, BSTR* strMappingFile)
{
    if (!strMappingFile)
        return E_POINTER;
    *strMappingFile = BSTR();
    const std::optional<OpenStructString> openStruct = OpenStructString::Parse(strOpenStruct.toUtf8());
    if (!openStruct)
        return E_FAIL;
    const std::optional<std::string> robotFolder = RobotFolderOf(openStruct->station, openStruct->robot);
    int type = fsText;
    // Only movements have an answer here; an open struct of another type ends in E_FAIL with an
    // empty string. RobotFolderOf delivers the folder with its closing "/", which is why
    // "Mappings/Movements.csv" can be appended as it is.
    if (!robotFolder || FAILED(GetTypeFromOpenStruct(BSTR(strOpenStruct), &type)) || type != fsMovement)
        return E_FAIL;
    *strMappingFile =
        BSTR::fromUtf8(platform::CaseInsensitiveLookup::resolve(*robotFolder + "Mappings/Movements.csv").string());
    return S_OK;
}

HRESULT CPlantree::GetStationNameFor(const BSTR& strPath, BSTR* strName)
{
    if (!strName)
        return E_POINTER;
    // Passing false accepts the station folder itself as well as anything below it. The name is
    // the one written in Station.xml, which may differ from the folder name that the path
    // contains.
    const std::optional<std::string> station = FolderBelowRoot(com::toPath(strPath).string(), 1, false);
    *strName = BSTR::fromUtf8(
        station ? PlantreeDocument().NodeOfFileIn(*station, "Station.xml", "Station\\Name") : std::string());
    return S_OK;
}

HRESULT CPlantree::GetRobotNameFor(const BSTR& strPath, BSTR* strName)
{
    if (!strName)
        return E_POINTER;
    // Works like GetStationNameFor one level deeper, so the path has to reach at least the robot
    // folder to name a robot.
    const std::optional<std::string> robot = FolderBelowRoot(com::toPath(strPath).string(), 2, false);
    *strName =
        BSTR::fromUtf8(robot ? PlantreeDocument().NodeOfFileIn(*robot, "Robot.xml", "Robot\\Name") : std::string());
    return S_OK;
}

HRESULT CPlantree::GetPathToRobotControllerInStation(const BSTR& strStation, const BSTR& strRobot,
                                                     BSTR* strControllerFolder)
{
    if (!strControllerFolder)
        return E_POINTER;
    const std::optional<std::string> robotFolder = RobotFolderOf(strStation.toUtf8(), strRobot.toUtf8());
    if (!robotFolder)
        return E_FAIL;
    return ControllerFolderIn(*robotFolder, strControllerFolder);
}

HRESULT CPlantree::GetPathToRobotControllerFor(const BSTR& strFile, BSTR* strControllerFolder)
{
    if (!strControllerFolder)
        return E_POINTER;
    // A path that does not lead below a robot folder is E_FAIL here, whereas GetRobotFileFor
    // answers the same path with S_OK and an empty string.
    const std::optional<std::string> robotFolder = FolderBelowRoot(com::toPath(strFile).string(), 2, true);
    if (!robotFolder)
        return E_FAIL;
    // FolderBelowRoot returns its folder without a closing "/", but ControllerFolderIn appends the
    // controller's name directly and needs one.
    return ControllerFolderIn(*robotFolder + "/", strControllerFolder);
}

// The shared end of both controller queries. robotFolder must end with "/". The output is written
// only on success, so a refused or unreadable case leaves the caller's string alone.
HRESULT CPlantree::ControllerFolderIn(const std::string& robotFolder, BSTR* strControllerFolder) const
{
    PlantreeDocument document;
    if (!document.exists())
        return E_PENDING;
    std::string name = document.NodeOfFileIn(robotFolder, "Robot.xml", "Robot\\Directories\\ControllerFolder");
    // A robot file that names no controller folder means the default one, "Controller", directly
    // inside the robot folder.
    if (name.empty())
        name = "Controller";
    std::string controller = robotFolder + platform::WindowsPath::toNative(name).string();
    // Closing slashes are dropped, so "/f/S1/R1/Ctrl/" is returned as "/f/S1/R1/Ctrl". The size
    // test stops the loop from emptying a path that consists of "/" alone.
    while (controller.size() > 1 && controller.back() == '/')
        controller.pop_back();
    // A controller folder that the robot file, or a link, places outside the robot folder (another robot's, say)
    // or the factory is refused.
    if (!leadsBelow(controller, robotFolder) || (HasRoot() && !leadsBelow(controller, m_strFactoryRoot))) {
        kvshared::TraceMessage(2,
                               "CPlantree::GetPathToRobotControllerInStation(%s): the controller folder \"%s\" that "
                               "the robot file names lies outside the robot's folder or the factory; refused",
                               robotFolder.c_str(), controller.c_str());
        return E_FAIL;
    }
    *strControllerFolder = com::fromPath(controller);
    return S_OK;
}

HRESULT CPlantree::GetRobotDefinitionFileFor(const BSTR& strFile, BSTR* strRobotXmlDefinitionFile)
{
    if (!strRobotXmlDefinitionFile)
        return E_POINTER;
    *strRobotXmlDefinitionFile = BSTR();
    BSTR robotFile;
    if (GetRobotFileFor(strFile, &robotFile) != S_OK)
        return E_PENDING;
    // An empty path means strFile lies below no robot folder. That is an answer, not an error:
    // S_OK with an empty definition file.
    if (robotFile.IsEmpty())
        return S_OK;
    const std::optional<std::string> type = RobotType(robotFile.toUtf8());
    const std::string library = kvshared::CRobotLibraryBase::GetLibraryFolder();
    // A robot file that cannot be loaded or has no type, and a library folder that is not known,
    // are both E_PENDING.
    if (!type || library.empty())
        return E_PENDING;
    // Looked at before the type is searched for, so that an empty library is reported to the user,
    // while a type that merely has no definition file just yields an empty string. Both cases
    // return S_OK.
    if (platform::DirectoryListing::list(library, "*.xml").empty()) {
        showNoDefinitionFiles();
        return S_OK;
    }
    const std::string definition = kvshared::CRobotLibraryBase::GetXmlFromType(*type);
    if (!definition.empty())
        *strRobotXmlDefinitionFile = BSTR::fromUtf8(definition);
    return S_OK;
}

// The dialogs ask all their questions through the interface, as any other client would.
com::ComPtr<IPlantree> CPlantree::Self()
{
    com::ComPtr<IPlantree> self;
    // A missing root returns an empty pointer without any message; Configure and Open turn it into
    // E_FAIL.
    if (!HasRoot())
        return self;
    // A successful QueryInterface adds a reference, which the ComPtr releases. The object
    // therefore stays alive while a dialog runs, even if the client lets go of it meanwhile.
    if (QueryInterface(com::interfaceId<IPlantree>(), self.putVoid()) != S_OK || !self) {
        platform::showMessageOrLog(QorLanguage::ModuleLanguage::Text("Plantree", "Can't get IPlantree interface."),
                                   "TorvoPlantree", MB_OK);
        self = {};
    }
    return self;
}

// Turns an empty folder into nullopt and makes sure of exactly the closing "/" that callers need
// to append file names, so they have a single case to test.
std::optional<std::string> CPlantree::RobotFolderOf(const std::string& station, const std::string& robot) const
{
    std::optional<std::string> folder = Walk().RobotFolder(station, robot);
    if (!folder || folder->empty())
        return std::nullopt;
    if (folder->back() != '/')
        *folder += '/';
    return folder;
}

std::optional<std::string> CPlantree::FolderBelowRoot(const std::string& path, int depth, bool fileBelow) const
{
    const std::string below = platform::GetRelativePath(path, m_strFactoryRoot);
    // An empty result, or the path coming back unchanged, is taken to mean that it does not lie
    // below the root.
    if (below.empty() || below == path)
        return std::nullopt;
    kvshared::CTokenString<char> folders(below, '/');
    std::string folder = m_strFactoryRoot;
    // Takes one name per level and puts "/" only between names, as the root already ends with one.
    // With the root "/f/" and the path "/f/S1/R1/a.csv", depth 1 gives "/f/S1" and depth 2 gives
    // "/f/S1/R1". This works on the text alone and does not look at the disk.
    for (int level = 0; level < depth; ++level)
        folder += (level ? "/" : "") + folders.NextToken();
    // What the tokens have left over is the part below the folder. If nothing is left, the path
    // was the folder itself, which does not count when a file below it is required.
    if (fileBelow && folders.GetText().empty())
        return std::nullopt;
    return folder;
}

// Finds the file whatever the case of its name on disk. If there is none, the path it would have
// is returned, so a result is no proof that the file exists.
std::string CPlantree::FileIn(const std::string& folder, const char* fileName)
{
    const std::optional<std::filesystem::path> file = platform::CaseInsensitiveLookup::find(folder, fileName);
    return file ? file->string() : folder + "/" + fileName;
}

// A file that does not load and one without a type both give nullopt, so the caller cannot tell
// them apart.
std::optional<std::string> CPlantree::RobotType(const std::string& robotFile)
{
    PlantreeDocument document;
    if (document.Load(robotFile) != QORXMLLib::resOk)
        return std::nullopt;
    std::string type = document.GetNode("Robot\\Type");
    if (type.empty())
        return std::nullopt;
    return type;
}

} // namespace torvoplantree
