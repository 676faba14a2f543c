/*
 * Carries settings between the factory's files and the program document: conveyor speed, tool
 * model, applicators, machine type, multi-tool offset and workpiece list. The load methods find
 * the station, robot or definition file through the factory servers and fill the document or this
 * object's own fields. Loading also records where a workpiece list belongs: m_strOpenStruct leads
 * to a row of the mapping table, m_strFactoryOpenAlias to an entry of FactoryOpen.xml, and
 * SaveWorkpiecesToFactory chooses by the alias. COM errors are caught in the methods that read or
 * write one group of settings, so one unreadable group need not stop the next.
 */
#include "Applications/Kelvane/document/CProgramFactorySettings.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/CXmlDomDocument.h"
#include "Applications/Kelvane/modeldoc/FactoryServers.h"
#include "Applications/Kelvane/document/WorkpieceListText.h"
#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"
#include "Components/Utility/Sepscan/SepscanInterfaces.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/InstructionCatalogue/QorXmlAccess.h"
#include "Shared/Trace/TraceMessage.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

namespace kelvane {

namespace {

using QorFactoryLib::IFactory;
using QORXMLLib::IQorXmlDocument;
using SEPSCANLib::ISepscan;
using TORVOPLANTREELib::IPlantree;

constexpr LONG traceWarning = 1;
constexpr LONG traceError = 2;
constexpr const char* errorCaption = "Error";
constexpr const char* applicatorPath = "Robot\\Process\\Applicators\\Applicator";
constexpr const char* factoryOpenFile = "FactoryOpen.xml";
// The alias is put between the double quotes by saveFactoryOpenWorkpieces, which therefore refuses
// an alias that holds a quote itself.
constexpr const char* factoryOpenWorkpiecesPath =
    "//FactoryOpen/Programs/Program[attribute::Alias=\"%s\"]/Workpieces";
// Ends in a backslash because loadMultiToolOffset appends the axis letter X, Y or Z.
constexpr char multiToolPath[] = "Mechanism\\Tool\\MultiTool\\Tool\\Translation\\";
constexpr char16_t toolPointerPath[] = u"Robot\\Tool\\VrmlPointer";
constexpr char16_t collectorProgId[] = u"TorvoLomarCollector.Collector";

constexpr std::array<std::pair<const char*, int>, 7> machineTypes = {{
    {"Kmr2210", CKelvaneDoc::kMachineRobot},
    {"Kms2230", CKelvaneDoc::kMachineSide},
    {"Kmt2270_3b", CKelvaneDoc::kMachineTop3},
    {"Kmt2280_4b", CKelvaneDoc::kMachineTop4},
    {"Kmt2250_3b", CKelvaneDoc::kMachineNonTrackingTop3},
    {"Kmt2260_4b", CKelvaneDoc::kMachineNonTrackingTop4},
    {"Robot", CKelvaneDoc::kMachineRobot},
}};

void showFactoryError(const char* text, UINT icon)
{
    platform::PromptService::current().messageBox(text, errorCaption, MB_OK | icon);
}

// Creates the server of the ProgID, showing the message when it is not installed.
template <typename Interface>
com::ComPtr<Interface> createServer(const char16_t* progId, const char* notInstalled)
{
    com::ComPtr<Interface> server;
    if (FAILED(com::InstanceCreation::create(progId, server)) || !server) {
        // A null text keeps this silent so that the caller can show a message of its own, as
        // findMappingCell does with a warning icon.
        if (notInstalled)
            showFactoryError(notInstalled, MB_ICONERROR);
        return {};
    }
    return server;
}

// Turns a failed read into a com::ComError, so a caller can string many reads together and handle
// failure in one place.
double nodeDouble(IQorXmlDocument& document, const std::string& path)
{
    double value = 0.0;
    com::ComError::check(document.GetNodeDouble(BSTR::fromUtf8(path), 0.0, &value));
    return value;
}

// Fills the applicator it is given and returns the same pointer; nothing is allocated here. The
// translation is set before the rotation is read, so an error in the rotation leaves the new
// translation in place.
CApplicator* readApplicator(IQorXmlDocument& robot, int index, CApplicator* applicator)
{
    char base[96];
    // Index 2 gives Robot\Process\Applicators\Applicator(2)\Transform\. Even a ten-digit index
    // makes only 59 characters, so the buffer does not cut the path.
    std::snprintf(base, sizeof base, "%s(%i)\\Transform\\", applicatorPath, index);
    const std::string translation = std::string(base) + "Translation\\";
    applicator->m_Transform.SetTranslationXYZ(nodeDouble(robot, translation + "X"), nodeDouble(robot, translation + "Y"),
                                              nodeDouble(robot, translation + "Z"));
    const std::string rotation = std::string(base) + "Rotation\\";
    const double q[4] = {nodeDouble(robot, rotation + "Q0"), nodeDouble(robot, rotation + "Q1"),
                         nodeDouble(robot, rotation + "Q2"), nodeDouble(robot, rotation + "Q3")};
    // Four zeros are no rotation, since such a quaternion has no length. They are skipped, and the
    // transform keeps the identity rotation that loadApplicators gave it.
    if (q[0] != 0.0 || q[1] != 0.0 || q[2] != 0.0 || q[3] != 0.0)
        applicator->m_Transform.SetRotationQuaternion(q[0], q[1], q[2], q[3]);
    return applicator;
}

// The row of the alias in the mapping table and its Workpieces column (negative when the table has none);
// nothing when the table, its Name column or a program row of the alias is missing.
struct MappingCell {
    com::ComPtr<ISepscan> table;
    LONG column = -1;
    LONG row = -1;
};

// Finds the cell in steps, each needing the one before: mapping file and alias from the open
// struct, then the table, then the Name column, the row of the alias and the Workpieces column.
// Besides returning nothing, it can throw com::ComError when the table does not open, so callers
// keep it inside a try.
std::optional<MappingCell> findMappingCell(const com::ComPtr<IPlantree>& plantree, const std::string& openStruct)
{
    if (!plantree)
        return std::nullopt;
    BSTR mappingFile;
    BSTR alias;
    if (FAILED(plantree->GetMappingFileFromOpenStruct(BSTR::fromUtf8(openStruct), &mappingFile)) ||
        mappingFile.IsEmpty() || !std::filesystem::is_regular_file(mappingFile.toUtf8()) ||
        FAILED(plantree->GetAliasFromOpenStruct(BSTR::fromUtf8(openStruct), &alias)))
        return std::nullopt;
    MappingCell cell;
    cell.table = createServer<ISepscan>(SEPSCANLib::progId, nullptr);
    if (!cell.table) {
        showFactoryError("Sepscan.dll not correct registered.", MB_ICONWARNING);
        return std::nullopt;
    }
    // A table whose rows do not parse is a fault the user should hear of, unlike a program without a row.
    com::ComError::check(cell.table->Open(mappingFile));
    LONG nameColumn = -1;
    // Row 0 holds the column titles, so a program row starts at 1 and a match in row 0 is refused.
    // With Name in column 0, the alias in row 5 and Workpieces in column 3, the cell is column 3,
    // row 5. The last column is not tested for being negative here; the callers do that before
    // they use the cell.
    if (FAILED(cell.table->FindInRow(0, BSTR::fromUtf8("Name"), VARIANT_FALSE, &nameColumn)) || nameColumn < 0 ||
        FAILED(cell.table->FindInColumn(nameColumn, alias, VARIANT_FALSE, &cell.row)) || cell.row < 1 ||
        FAILED(cell.table->FindInRow(0, BSTR::fromUtf8("Workpieces"), VARIANT_FALSE, &cell.column)))
        return std::nullopt;
    return cell;
}

} // namespace

CProgramFactorySettings::CProgramFactorySettings(CKelvaneDoc& document) : m_document(document)
{
}

void CProgramFactorySettings::addOutputMessage(const std::string& text) const
{
    m_document.GetFrameLinks().outputWindow->AddMessage(text, false);
}

// The comparison goes through NameCase, and the first match wins: "Kmt2280_4b" gives kMachineTop4.
// A name that is not in the table counts as a plain robot, the same result as "Kmr2210" or
// "Robot".
int CProgramFactorySettings::GetMachineTypeFromName(const std::string& model)
{
    for (const auto& [name, type] : machineTypes) {
        if (platform::NameCase::equal(model, name))
            return type;
    }
    return CKelvaneDoc::kMachineRobot;
}

// Clears the applicators before anything can end the load, so those of an earlier load do not
// remain when there is no factory or a server is missing. The factory must have its root before it
// is asked for a station or robot, which is why the two loaders come last.
void CProgramFactorySettings::LoadDocumentSettingsFromFactory(const std::string& path)
{
    m_document.m_Applicators.DeleteAll();
    // Without a factory there is nothing to read, so a missing factory server is no fault then.
    const std::string root = FactoryServers::Root();
    if (root.empty())
        return;
    // The library object is dropped at once: creating it only proves that it is installed, and the
    // load stops with a message when it is not.
    if (!createServer<QORROBOTLIBRARYLib::IRobotLibrary>(
            QORROBOTLIBRARYLib::progId, "QorRobotLibrary.dll or one of it's components not installed properly!"))
        return;
    const auto factory = createServer<IFactory>(
        QorFactoryLib::progId, "QorFactory.dll or one of it's components not installed properly!");
    if (!factory)
        return;
    if (FAILED(factory->put_FactoryRoot(BSTR::fromUtf8(root)))) {
        showFactoryError("The factory root folder doesn't exsist.\r\nCheck directory setting in the options dialog.",
                         MB_ICONWARNING);
        return;
    }
    const com::ComPtr<IPlantree> plantree = m_document.GetFactoryStructure().Get();
    if (!plantree)
        return;
    loadStationAndRobotSettings(*factory, path);
    // Still reached when the station or robot could not be read, because the call before it
    // catches its own COM errors.
    loadMachineType(*plantree, path);
}

// The station and the robot share one try, so a COM error while reading the station also skips the
// tool model and the applicators. A file that merely gives no document skips its own part alone.
void CProgramFactorySettings::loadStationAndRobotSettings(IFactory& factory, const std::string& path)
{
    try {
        const std::string stationFile = FactoryServers::Answer(&IFactory::GetStationFor, factory, path);
        if (const auto station = FactoryServers::LoadXml(stationFile)) {
            const std::string speed = FactoryServers::NodeText(*station, "Station\\Conveyor\\Speed");
            double value = 0.0;
            // The leading number is taken, so "120.5 mm" gives 120.5. Text without one leaves
            // m_dConveyorSpeed at its former value.
            if (!speed.empty() && std::sscanf(speed.c_str(), "%lf", &value) == 1)
                m_dConveyorSpeed = value;
        }
        if (const auto robot = FactoryServers::LoadXml(FactoryServers::Answer(&IFactory::GetRobotFor, factory, path))) {
            m_document.LoadToolModel(FactoryServers::NodeText(*robot, "Robot\\Tool\\VrmlPointer"));
            loadApplicators(*robot);
        }
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceError, "CKelvaneDoc::LoadDocumentSettingFromFactory(): Error while loading robot "
                                           "and station settings from factory structure");
    }
}

// Applicators are appended in the order of their zero-based index in the robot file. A failure to
// count them is not caught here and ends up in the catch of loadStationAndRobotSettings.
void CProgramFactorySettings::loadApplicators(IQorXmlDocument& robot)
{
    LONG count = 0;
    com::ComError::check(robot.NodesOf(BSTR::fromUtf8(applicatorPath), &count));
    for (int index = 0; index < count; ++index) {
        auto* applicator = new CApplicator;
        // Set before reading, so an applicator whose data fails at once still has a usable
        // transform.
        applicator->m_Transform.SetIdentity();
        try {
            readApplicator(robot, index, applicator);
        } catch (const com::ComError&) {
            kvshared::TraceMessage(traceError, "CKelvaneDoc::LoadDocumentSettingFromFactory(): Error while loading "
                                               "multiple applicator configuration from factory robot");
        }
        // Added even after a read error, so that the list keeps one entry for each node and later
        // applicators do not move up a place. From here on the list holds the pointer.
        m_document.m_Applicators.AddTail(applicator);
    }
}

// Without a definition file the document keeps the machine type it had. With one, the type becomes
// plain robot first and changes only if a type name is found, so a definition without a name does
// not keep the type of an earlier program.
void CProgramFactorySettings::loadMachineType(TORVOPLANTREELib::IPlantree& plantree, const std::string& path)
{
    try {
        BSTR definitionFile;
        com::ComError::check(plantree.GetRobotDefinitionFileFor(BSTR::fromUtf8(path), &definitionFile));
        if (definitionFile.IsEmpty())
            return;
        m_document.m_nMachineType = CKelvaneDoc::kMachineRobot;
        const auto definition = FactoryServers::LoadXml(definitionFile.toUtf8());
        const std::string typeName = definition ? FactoryServers::NodeText(*definition, "Mechanism\\TypeName") : "";
        if (!typeName.empty()) {
            m_document.m_nMachineType = GetMachineTypeFromName(typeName);
            m_document.UpdateJoggingBar();
        }
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceWarning,
                               "CKelvaneDoc::LoadDocumentSettingsFromFactory(CString strDocumentFile = %s): Failed to "
                               "get robot type - Setting Robot",
                               path.c_str());
        // Needed as well as the assignment above, since the lookup of the definition file can
        // throw before that one is reached.
        m_document.m_nMachineType = CKelvaneDoc::kMachineRobot;
    }
}

void CProgramFactorySettings::LoadCsvWorkpieces(const std::string& openStruct)
{
    // Stored before the first return, because saveCsvWorkpieces needs it to find the row again,
    // whatever becomes of this load.
    m_strOpenStruct = openStruct;
    if (FactoryServers::Root().empty())
        return;
    try {
        const std::optional<MappingCell> cell = findMappingCell(m_document.GetFactoryStructure().Get(), openStruct);
        // A program without a row, or a table without the column, is an ordinary case and ends
        // without a message; only a COM error is reported.
        if (!cell || cell->column < 0)
            return;
        BSTR text;
        com::ComError::check(cell->table->Get(cell->column, cell->row, &text));
        m_document.LoadWorkpiecesFromText(text.toUtf8());
    } catch (const com::ComError&) {
        addOutputMessage(openStruct + ": the workpiece list of the mapping table could not be read.\r\n");
    }
}

// Reads the entry from a file, while LoadFactoryOpenEntry takes it as text; both end in
// readFactoryOpenEntry. When the description cannot be read, m_strFactoryOpenAlias is left
// untouched.
void CProgramFactorySettings::LoadFactoryOpenWorkpieces(const std::string& file)
{
    CXmlDomDocument description;
    if (!description.LoadFile(file)) {
        addOutputMessage(file + ": the program description could not be read; the program opens without workpieces.\r\n");
        return;
    }
    readFactoryOpenEntry(description);
}

void CProgramFactorySettings::LoadFactoryOpenEntry(const std::string& xml)
{
    CXmlDomDocument description;
    if (!description.Load(xml)) {
        // The text has no file name of its own, so the message names the document instead.
        addOutputMessage(m_document.GetPathName() +
                         ": the program description could not be read; the program opens without workpieces.\r\n");
        return;
    }
    readFactoryOpenEntry(description);
}

void CProgramFactorySettings::readFactoryOpenEntry(const CXmlDomDocument& description)
{
    // Remembered even when the entry lists no workpieces, as a filled alias is what sends a later
    // save to FactoryOpen.xml. An empty list is not passed on, so the document's workpieces stay
    // as they are.
    m_strFactoryOpenAlias = description.GetAttributeText("//Program", "Alias");
    const std::string text = description.GetNodeText("//Program/Workpieces");
    if (!text.empty())
        m_document.LoadWorkpiecesFromText(text);
}

void CProgramFactorySettings::SaveWorkpiecesToFactory()
{
    if (FactoryServers::Root().empty())
        return;
    // The alias takes precedence: with both an alias and an open struct recorded, only
    // FactoryOpen.xml is written.
    if (m_strFactoryOpenAlias.empty())
        saveCsvWorkpieces();
    else
        saveFactoryOpenWorkpieces();
}

// A table without a Workpieces column is left as it is: writing it back could only change its bytes.
void CProgramFactorySettings::saveCsvWorkpieces()
{
    if (m_strOpenStruct.empty())
        return;
    try {
        // Looked up afresh rather than kept from the load, since rows of the table may have moved
        // while the program was open.
        const std::optional<MappingCell> cell =
            findMappingCell(m_document.GetFactoryStructure().Get(), m_strOpenStruct);
        if (!cell || cell->column < 0)
            return;
        const BSTR list = BSTR::fromUtf8(m_document.GetWorkpieceListText());
        // Set changes the table object and Save writes it out. A failed Set throws, so the table
        // is not saved after it.
        com::ComError::check(cell->table->Set(cell->column, cell->row, list));
        com::ComError::check(cell->table->Save());
    } catch (const com::ComError&) {
        addOutputMessage(m_strOpenStruct + ": the workpiece list could not be written to the mapping table.\r\n");
    }
}

// The alias goes into an XPath: one holding a quote would select some other program's entry.
void CProgramFactorySettings::saveFactoryOpenWorkpieces()
{
    // The way to the entry leads through the robot: its file gives the folder, the folder holds
    // FactoryOpen.xml, and the alias picks the program in it. With the robot file at
    // line1/robot.xml, line1/FactoryOpen.xml is changed.
    const com::ComPtr<IFactory> factory = FactoryServers::Factory();
    std::string robotFile;
    try {
        if (factory)
            robotFile = FactoryServers::Answer(&IFactory::GetRobotFor, *factory, m_document.GetPathName());
    } catch (const com::ComError&) {
        return;
    }
    if (robotFile.empty())
        return;
    const std::string file = (std::filesystem::path(robotFile).parent_path() / factoryOpenFile).string();
    CXmlDomDocument document;
    if (!document.LoadFile(file))
        return;
    char xpath[512];
    // snprintf returns the length the full text needs, so a result of 512 or more means a cut path
    // and is refused. The fixed part takes 62 characters, which leaves 449 bytes for the alias.
    const bool aliasFits = m_strFactoryOpenAlias.find_first_of("\"/") == std::string::npos &&
                           std::snprintf(xpath, sizeof xpath, factoryOpenWorkpiecesPath, m_strFactoryOpenAlias.c_str()) <
                               static_cast<int>(sizeof xpath);
    // The order of the two tests matters: for an alias refused because of a quote or slash, xpath
    // was not filled and must not be read.
    if (!aliasFits || !document.SetNodeText(xpath, m_document.GetWorkpieceListText())) {
        addOutputMessage("Warning: " + file + " holds no program \"" + m_strFactoryOpenAlias +
                   "\"; its workpiece list was not written.\r\n");
        return;
    }
    try {
        document.SaveFile(file);
    } catch (const com::ComError& error) {
        addOutputMessage(file + ": " + error.what() + "\r\n");
    }
}

// Takes the speed from the application profile, or 100 when there is no entry or no application
// object. It writes the same field as the station's speed, so whichever is loaded later wins. The
// result is true in every case, also when the text holds no number and the field stays unchanged.
bool CProgramFactorySettings::LoadConveyorSpeed()
{
    auto* app = platform::app::AfxGetApp();
    const std::string speed = app ? app->GetProfileString("Conveyor\\", "Speed", "100") : std::string("100");
    double value = 0.0;
    if (std::sscanf(speed.c_str(), "%lf", &value) == 1)
        m_dConveyorSpeed = value;
    return true;
}

void CProgramFactorySettings::LoadMultiToolAndGlobalData(IPlantree& plantree, const std::string& path)
{
    loadMultiToolOffset(plantree, path);
    // Dropped before a new one is made, so folders collected for an earlier robot are not carried
    // over. If creation fails the pointer stays null, and addGlobalData then adds nothing.
    m_pCollector.reset();
    if (FAILED(com::InstanceCreation::create(collectorProgId, m_pCollector)))
        m_pCollector.reset();
    addGlobalData(plantree, path);
}

// Reads the offset from the robot's definition file, one node for each axis, with 0.0 as the
// default. When there is no definition file, or it does not load, the previous offset stays.
void CProgramFactorySettings::loadMultiToolOffset(IPlantree& plantree, const std::string& path)
{
    try {
        const std::string definition = FactoryServers::Answer(&IPlantree::GetRobotDefinitionFileFor, plantree, path);
        if (definition.empty())
            return;
        kvshared::QorXmlAccess robot;
        robot.CreateQorXmlDocument();
        if (robot.LoadQorXmlDocument(BSTR::fromUtf8(definition).text()) != QORXMLLib::resOk)
            return;
        const char* const axes[] = {"X", "Y", "Z"};
        for (std::size_t axis = 0; axis < m_dMultiToolOffset.size(); ++axis)
            m_dMultiToolOffset[axis] =
                robot.GetQorXmlNodeDouble(BSTR::fromUtf8(std::string(multiToolPath) + axes[axis]).text(), 0.0);
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceWarning, "CKelvaneDoc::PreLoad(CString Path = %s): Failed to load robot library "
                                             "based data.",
                               path.c_str());
    }
}

// The robot's global data lies in a folder below the robot's own; a failure leaves the collector as it is.
void CProgramFactorySettings::addGlobalData(IPlantree& plantree, const std::string& path)
{
    try {
        const std::string robotFile = FactoryServers::Answer(&IPlantree::GetRobotFileFor, plantree, path);
        const auto robot = FactoryServers::LoadXml(robotFile);
        if (!robot || !m_pCollector)
            return;
        const std::string globalData = FactoryServers::NodeText(*robot, "Robot\\Directories\\GlobalData");
        if (globalData.empty())
            return;
        // The folder of the robot file read: the robot's names may lead to another robot of the same names.
        const std::string folder = std::filesystem::path(robotFile).parent_path().string() + '/';
        int added = 0;
        // For a robot file r1/robot.xml with the entry Global, the folder added is r1/Global. The
        // count in added is not used.
        m_pCollector->AddDirectory(BSTR::fromUtf8(folder + globalData), &added);
    } catch (const com::ComError&) {
    }
}

// A program without a tool model leaves the robot's entry alone: writing an empty pointer would take the
// robot's tool model away from every other program of the robot.
void CProgramFactorySettings::SaveToolPointer(const std::string& path)
{
    if (m_document.m_strToolFile.empty())
        return;
    const com::ComPtr<IPlantree> plantree = m_document.GetFactoryStructure().Get();
    if (!plantree)
        return;
    try {
        const std::string robotFile = FactoryServers::Answer(&IPlantree::GetRobotFileFor, *plantree, path);
        if (robotFile.empty())
            return;
        // The whole robot file is loaded, one node is changed and the file is written back to the
        // same path, so its other settings have to come through the load first.
        kvshared::QorXmlAccess robot;
        robot.CreateQorXmlDocument();
        const std::u16string robotPath = BSTR::fromUtf8(robotFile).text();
        if (robot.LoadQorXmlDocument(robotPath) != QORXMLLib::resOk)
            return;
        // The pointer is made relative to the profile's Tool folder, so the entry does not hold
        // the full path of this installation.
        const std::string relative =
            WorkpieceListText::MakeRelativePath(m_document.m_strToolFile, CKelvaneDoc::GetProfileFolder("Tool"));
        // Saved only after the node was set, so a robot file that could not take the pointer is
        // not rewritten.
        if (robot.SetQorXmlNode(toolPointerPath, BSTR::fromUtf8(relative).text()))
            robot.SaveAsQorXmlDocument(robotPath);
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceError, "CKelvaneDoc::SaveToolPointer(%s): the robot's tool model could not be "
                                           "written.",
                               path.c_str());
    }
}

} // namespace kelvane
