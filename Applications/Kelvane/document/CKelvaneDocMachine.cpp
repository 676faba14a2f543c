// What the robot's mechanism does to a program file around open and save: the side and top machine servers
// convert the file, the robot's global data folder joins the collector, and the tool model's file goes back
// into the robot's file.

#include "Applications/Kelvane/document/CKelvaneDoc.h"

#include "Applications/Kelvane/document/FactoryServers.h"
#include "Applications/Kelvane/document/WorkpieceListText.h"
#include "Components/Process/TorvoSideAndTopMachines/TorvoSideAndTopMachinesInterfaces.h"
#include "Components/Text/TorvoEditor/TorvoEditorInterfaces.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/InstructionCatalogue/QorXmlAccess.h"
#include "Shared/Trace/TraceMessage.h"

namespace kelvane {

namespace {

using TORVOPLANTREELib::IPlantree;
using TORVOSIDEANDTOPMACHINESLib::IMachine;

constexpr LONG traceWarning = 1;
constexpr LONG traceError = 2;
constexpr char preLoadEntry[] = "Mechanism\\Notify\\PreLoad";
constexpr char postSaveEntry[] = "Mechanism\\Notify\\PostSave";
constexpr char multiToolPath[] = "Mechanism\\Tool\\MultiTool\\Tool\\Translation\\";
constexpr char16_t toolPointerPath[] = u"Robot\\Tool\\VrmlPointer";
constexpr char16_t collectorProgId[] = u"TorvoLomarCollector.Collector";
constexpr char16_t editorServerProgId[] = u"TorvoEditor.TorvoEditor";
constexpr LONG sideMachineApplicators = 2;
constexpr LONG threeBells = 3;
constexpr LONG fourBells = 4;

// The machine servers a robot definition may name; any other ProgID there is refused.
constexpr const char16_t* machineServers[] = {u"TorvoSideAndTopMachines.SideMachine",
                                              u"TorvoSideAndTopMachines.TopMachine"};

// Returns the entry of the constant table, not the caller's text, so what is later created is a
// name spelled here. The pointer stays valid for the whole run; null means the name is not in the
// table.
const char16_t* knownMachineServer(const std::string& progId)
{
    for (const char16_t* server : machineServers)
        if (platform::NameCase::equal(progId, BSTR(std::u16string_view(server)).toUtf8()))
            return server;
    return nullptr;
}

// The query is passed as a member pointer, so one helper serves the IPlantree questions that take
// a path and answer with a string. A failed call leaves as com::ComError, so it has to run below a
// try block: the helpers here have their own, and notifyMachine relies on those of PreLoad and
// PostSave.
std::string plantreeText(HRESULT (IPlantree::*ask)(const BSTR&, BSTR*), IPlantree& plantree, const std::string& path)
{
    BSTR answer;
    com::ComError::check((plantree.*ask)(BSTR::fromUtf8(path), &answer));
    return answer.toUtf8();
}

void showWarning(const std::string& text)
{
    platform::PromptService::current().messageBox(text, "Error", MB_OK | MB_ICONWARNING);
}

} // namespace

// Without a value the caller does not set the server's applicator count at all. The top machines
// give 3 or 4, whether they track the conveyor or not. The side machine gives 2 as soon as one
// offset component is not zero: {0, 0, 120} yields 2, {0, 0, 0} yields no value.
std::optional<LONG> CKelvaneDoc::MachineApplicators(int machineType, const std::array<double, 3>& multiToolOffset)
{
    switch (machineType) {
    case kMachineTop3:
    case kMachineNonTrackingTop3:
        return threeBells;
    case kMachineTop4:
    case kMachineNonTrackingTop4:
        return fourBells;
    case kMachineSide:
        // The exact comparison with 0.0 fits the way the offsets are read: loadMultiToolOffset
        // passes 0.0 as the default for each axis, so a value that was never computed is compared,
        // not a rounded result.
        for (const double offset : multiToolOffset)
            if (offset != 0.0)
                return sideMachineApplicators;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The result is 0 only for a null target. A machine type outside the list also returns 1 but
// leaves the target untouched, so 1 does not prove that the target was adjusted.
int CKelvaneDoc::AdjustRobtargetForMachine(CLomarRobtarget* target, const kvmath::CTransformationMatrix& frame)
{
    if (target == nullptr)
        return 0;
    CMachine* machine = nullptr;
    switch (m_nMachineType) {
    case kMachineRobot:
        machine = &m_machineRobot;
        break;
    case kMachineSide:
        machine = &m_machineSide;
        break;
    case kMachineTop3:
    case kMachineTop4:
        machine = &m_machineTop;
        break;
    case kMachineNonTrackingTop3:
    case kMachineNonTrackingTop4:
        machine = &m_machineTopNonTracking;
        break;
    default:
        return 1;
    }
    // The machine keeps the frame only for this call: the caller's frame may not outlive it.
    machine->SetReferenceFrame(&frame);
    machine->AdjustRobtarget(target);
    machine->SetReferenceFrame(nullptr);
    return 1;
}

// The order matters: the multi-tool offset is read first because notifyMachine derives the
// applicator count from it, and the collector is renewed before addGlobalData fills it. Without
// the plantree the method returns before it changes anything, so the earlier collector and offset
// stay.
void CKelvaneDoc::PreLoad(const std::string& path)
{
    const com::ComPtr<IPlantree> plantree = FactoryServers::Structure();
    if (!plantree)
        return;
    loadMultiToolOffset(*plantree, path);
    // Dropping the earlier collector first keeps the directories of a previous load out of this
    // one. When creation fails the pointer is null, which addGlobalData tests for.
    m_pCollector.reset();
    if (FAILED(com::InstanceCreation::create(collectorProgId, m_pCollector)))
        m_pCollector.reset();
    addGlobalData(*plantree, path);
    // The two helpers above catch their own com::ComError, notifyMachine does not. The catch only
    // traces, so a failed conversion does not stop the caller from going on with the load.
    try {
        notifyMachine(*plantree, path, true);
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceError, "CKelvane::PreLoad(Path = '%s'): Exeption caught...", path.c_str());
    }
}

// An empty definition name, a file that does not load or a COM error before the loop leaves
// m_dMultiToolOffset as it was. Once the file is loaded, all three components are overwritten in
// the loop.
void CKelvaneDoc::loadMultiToolOffset(IPlantree& plantree, const std::string& path)
{
    try {
        const std::string definition = plantreeText(&IPlantree::GetRobotDefinitionFileFor, plantree, path);
        if (definition.empty())
            return;
        kvshared::QorXmlAccess robot;
        robot.CreateQorXmlDocument();
        if (robot.LoadQorXmlDocument(BSTR::fromUtf8(definition).text()) != QORXMLLib::resOk)
            return;
        const char* const axes[] = {"X", "Y", "Z"};
        // The node path is the common prefix plus the axis letter; axis 1, for example, reads the
        // node that ends in Translation\Y.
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
void CKelvaneDoc::addGlobalData(IPlantree& plantree, const std::string& path)
{
    try {
        const auto robot = FactoryServers::LoadXml(plantreeText(&IPlantree::GetRobotFileFor, plantree, path));
        if (!robot || !m_pCollector)
            return;
        const std::string globalData = FactoryServers::NodeText(*robot, "Robot\\Directories\\GlobalData");
        if (globalData.empty())
            return;
        // The plantree finds the robot's folder by station and robot name, not by file, so both
        // names are first asked for with the program's path.
        BSTR robotFolder;
        com::ComError::check(plantree.GetPathToRobotInStation(
            BSTR::fromUtf8(plantreeText(&IPlantree::GetStationNameFor, plantree, path)),
            BSTR::fromUtf8(plantreeText(&IPlantree::GetRobotNameFor, plantree, path)), &robotFolder));
        std::string folder = robotFolder.toUtf8();
        // A separator is added only where none stands: C:\Robots\R1 and Data join to
        // C:\Robots\R1\Data. An empty folder gets none, so the global data entry is then passed on
        // alone.
        if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
            folder += '\\';
        int added = 0;
        m_pCollector->AddDirectory(BSTR::fromUtf8(folder + globalData), &added);
    } catch (const com::ComError&) {
    }
}

// Serves open and save alike: the flag picks the definition's entry, the message wording and the
// final call. No definition or an empty entry ends it silently, an unlisted server is traced, and
// a server that cannot be created is shown to the user. Other COM errors go on to PreLoad or
// PostSave.
void CKelvaneDoc::notifyMachine(IPlantree& plantree, const std::string& path, bool preLoad)
{
    const std::string definitionFile = plantreeText(&IPlantree::GetRobotDefinitionFileFor, plantree, path);
    const auto definition = FactoryServers::LoadXml(definitionFile);
    if (!definition)
        return;
    const std::string progId = FactoryServers::NodeText(*definition, preLoad ? preLoadEntry : postSaveEntry);
    if (progId.empty())
        return;
    // The name comes from a file, so it is checked against the table before anything is created;
    // from here on the table's own entry is used instead of the text read.
    const char16_t* server = knownMachineServer(progId);
    if (server == nullptr) {
        kvshared::TraceMessage(traceError, "CKelvaneDoc::%s: the robot definition %s names '%s', which is no machine "
                                           "server; it is not created.",
                               preLoad ? "PreLoad" : "PostSave", definitionFile.c_str(), progId.c_str());
        return;
    }
    com::ComPtr<IMachine> machine;
    if (FAILED(com::InstanceCreation::create(server, machine)) || !machine) {
        showWarning(preLoad ? platform::NumberText::format("Error while creating object '%s'.", progId.c_str())
                            : std::string("QorSideAndTopMachines.dll not correct registered."));
        return;
    }
    // The count is set before the conversion call so that it is in force when the server handles
    // the file. A four-bell top machine sets 4 here; a side machine whose offsets are all zero
    // skips the call.
    if (const std::optional<LONG> applicators = MachineApplicators(m_nMachineType, m_dMultiToolOffset))
        com::ComError::check(machine->put_Applicators(*applicators));
    com::ComError::check(preLoad ? machine->PreLoad(BSTR::fromUtf8(path)) : machine->PostSave(BSTR::fromUtf8(path)));
}

// Works with the m_dMultiToolOffset of the last PreLoad, as it is not read again here. The catch
// covers every COM call made in notifyMachine, so a traced error may also come from the server's
// own PostSave.
void CKelvaneDoc::PostSave(const std::string& path)
{
    const com::ComPtr<IPlantree> plantree = FactoryServers::Structure();
    if (!plantree)
        return;
    try {
        notifyMachine(*plantree, path, false);
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceWarning, "CKelvaneDoc::PostSave: Catch on iPlantree->GetRobotDefinitionFileFor() - "
                                             "no def for this robot");
    }
}

// Has the editor server take the file and save it again. Each failure is silent, and Save is
// called only after the server has accepted the path.
void CKelvaneDoc::RewriteWithEditorServer(const std::string& path)
{
    com::ComPtr<TorvoEditorLib::IEditor> editor;
    if (FAILED(com::InstanceCreation::create(editorServerProgId, editor)) || !editor)
        return;
    if (SUCCEEDED(editor->put_File(BSTR::fromUtf8(path))))
        editor->Save();
}

// A program without a tool model leaves the robot's entry alone: writing an empty pointer would take the
// robot's tool model away from every other program of the robot.
void CKelvaneDoc::SaveToolPointer(const std::string& path)
{
    if (m_strToolFile.empty())
        return;
    const com::ComPtr<IPlantree> plantree = FactoryServers::Structure();
    if (!plantree)
        return;
    try {
        const std::string robotFile = plantreeText(&IPlantree::GetRobotFileFor, *plantree, path);
        if (robotFile.empty())
            return;
        kvshared::QorXmlAccess robot;
        robot.CreateQorXmlDocument();
        // The robot's file is loaded and later saved under this same path. Only the one node is
        // set in between, so the rest of the document is carried over from what was loaded.
        const std::u16string robotPath = BSTR::fromUtf8(robotFile).text();
        if (robot.LoadQorXmlDocument(robotPath) != QORXMLLib::resOk)
            return;
        // The entry is made relative to the profile's Tool folder, so that it does not hold the
        // full path of the tool file.
        const std::string relative = WorkpieceListText::MakeRelativePath(m_strToolFile, GetProfileFolder("Tool"));
        // The file is written only if the node could be set; otherwise the robot's file on disk
        // stays as it was.
        if (robot.SetQorXmlNode(toolPointerPath, BSTR::fromUtf8(relative).text()))
            robot.SaveAsQorXmlDocument(robotPath);
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceError, "CKelvaneDoc::SaveToolPointer(%s): the robot's tool model could not be "
                                           "written.",
                               path.c_str());
    }
}

} // namespace kelvane
