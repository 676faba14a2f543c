#include "Applications/Kelvane/document/CMachineProgram.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/CProgramFactorySettings.h"
#include "Applications/Kelvane/modeldoc/FactoryServers.h"
#include "Applications/Kelvane/document/paths/PathGeneration.h"
#include "Components/Process/TorvoSideAndTopMachines/TorvoSideAndTopMachinesInterfaces.h"
#include "Components/Text/TorvoEditor/TorvoEditorInterfaces.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/LinkRule.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CLomarExtJoint.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_WaitSensor.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"
#include "Shared/Trace/TraceMessage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvane {

namespace {

using TORVOPLANTREELib::IPlantree;
using TORVOSIDEANDTOPMACHINESLib::IMachine;

constexpr LONG traceWarning = 1;
constexpr LONG traceError = 2;
constexpr char preLoadEntry[] = "Mechanism\\Notify\\PreLoad";
constexpr char postSaveEntry[] = "Mechanism\\Notify\\PostSave";
constexpr char16_t editorServerProgId[] = u"TorvoEditor.TorvoEditor";
constexpr LONG sideMachineApplicators = 2;
constexpr LONG threeBells = 3;
constexpr LONG fourBells = 4;

// The machine servers a robot definition may name; any other ProgID there is refused.
constexpr const char16_t* machineServers[] = {u"TorvoSideAndTopMachines.SideMachine",
                                              u"TorvoSideAndTopMachines.TopMachine"};

const char16_t* knownMachineServer(const std::string& progId)
{
    for (const char16_t* server : machineServers)
        if (platform::NameCase::equal(progId, BSTR(std::u16string_view(server)).toUtf8()))
            return server;
    return nullptr;
}

void showWarning(const std::string& text)
{
    platform::PromptService::current().messageBox(text, "Error", MB_OK | MB_ICONWARNING);
}

// Side and top machine programs between the form the user edits and the form the controller runs: the first
// move to pStart and the last move to pEnd of each routine are one PaintLCSync move in the editor, and a
// WaitSensor line followed by a PaintL move on the controller. The controller also needs the TCP speed of the
// synchronised moves, which the conveyor's progress between targets decides.
constexpr const char* paintLKeyword = "PaintL";
constexpr const char* paintLSyncKeyword = "PaintLCSync";

// One line of the conversion: the move's new text, and whether the WaitSensor line above goes or comes.
struct PathTargetEdit {
    int line;
    std::string moveText;
    std::string waitSensorText;
};

// A speed change smaller than this share of the new speed keeps the speed line written last.
constexpr double kSpeedTolerance = 0.05;
// Targets closer than this (mm) give the controller no distance to compute a speed from.
constexpr double kMinimalDistance = 0.001;

// A line above the move's line (insert) or the move's line itself (replace), in the text.
struct SpeedLineEdit {
    int line;
    std::string text;
    bool replace;
};

// The move's text under the other keyword: each keyword's move drops the argument it has no place for.
template <typename Move>
std::string convertedMove(const std::string& moveText, const char* fromKeyword, const char* toKeyword)
{
    Move converted;
    if (converted.ParseString(toKeyword + moveText.substr(std::char_traits<char>::length(fromKeyword))) != 0)
        return {};
    return "    " + converted.Format() + ";";
}

// A PaintL keeps an optional argument it does not know as written, and the controller refuses a PaintL with
// the \Wait switch.
std::string withoutWait(const CLomar_Move& move)
{
    CLomar_PaintLSync copy;
    if (copy.ParseString(move.Format()) != 0)
        return {};
    copy.SetWait(false);
    return copy.Format();
}

} // namespace

CMachineProgram::CMachineProgram(CKelvaneDoc& document, CProgramFactorySettings& settings)
    : m_document(document), m_settings(settings)
{
}

std::optional<LONG> CMachineProgram::MachineApplicators(int machineType, const std::array<double, 3>& multiToolOffset)
{
    switch (machineType) {
    case CKelvaneDoc::kMachineTop3:
    case CKelvaneDoc::kMachineNonTrackingTop3:
        return threeBells;
    case CKelvaneDoc::kMachineTop4:
    case CKelvaneDoc::kMachineNonTrackingTop4:
        return fourBells;
    case CKelvaneDoc::kMachineSide:
        for (const double offset : multiToolOffset)
            if (offset != 0.0)
                return sideMachineApplicators;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

int CMachineProgram::AdjustRobtargetForMachine(CLomarRobtarget* target, const kvmath::CTransformationMatrix& frame)
{
    if (target == nullptr)
        return 0;
    CMachine* machine = nullptr;
    switch (m_document.GetMachineType()) {
    case CKelvaneDoc::kMachineRobot:
        machine = &m_machineRobot;
        break;
    case CKelvaneDoc::kMachineSide:
        machine = &m_machineSide;
        break;
    case CKelvaneDoc::kMachineTop3:
    case CKelvaneDoc::kMachineTop4:
        machine = &m_machineTop;
        break;
    case CKelvaneDoc::kMachineNonTrackingTop3:
    case CKelvaneDoc::kMachineNonTrackingTop4:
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

bool CMachineProgram::PreLoad(const std::string& path)
{
    const com::ComPtr<IPlantree> plantree = m_document.GetFactoryStructure().Get();
    if (!plantree)
        return true;
    m_settings.LoadMultiToolAndGlobalData(*plantree, path);
    // The machine server converts the file in place, and read-only mode writes no program file: the program then
    // shows as it is stored, its generated SetBrush blocks included.
    if (m_document.GetFrameLinks().application->IsReadOnly())
        return true;
    try {
        const com::ComPtr<IMachine> machine = machineFor(*plantree, path, true);
        if (!machine)
            return true;
        // The server reads and writes by a path: one through the folder reached, which its name no longer decides.
        std::string refusal;
        const std::optional<platform::LinkRule::Reached> file = m_document.ReachOwnFile(path, refusal);
        if (!file || !file->folder.plainFile(file->name, file->shown, refusal)) {
            CFileServicesDocument::ShowOpenRefusal(refusal);
            return false;
        }
        com::ComError::check(machine->PreLoad(com::fromPath(file->folder.pathThroughDescriptor() / file->name)));
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceError, "CKelvane::PreLoad(Path = '%s'): Exeption caught...", path.c_str());
    }
    return true;
}

com::ComPtr<IMachine> CMachineProgram::machineFor(IPlantree& plantree, const std::string& path, bool preLoad)
{
    const std::string definitionFile = FactoryServers::Answer(&IPlantree::GetRobotDefinitionFileFor, plantree, path);
    const auto definition = FactoryServers::LoadXml(definitionFile);
    if (!definition)
        return nullptr;
    const std::string progId = FactoryServers::NodeText(*definition, preLoad ? preLoadEntry : postSaveEntry);
    if (progId.empty())
        return nullptr;
    const char16_t* server = knownMachineServer(progId);
    if (server == nullptr) {
        kvshared::TraceMessage(traceError, "CKelvaneDoc::%s: the robot definition %s names '%s', which is no machine "
                                           "server; it is not created.",
                               preLoad ? "PreLoad" : "PostSave", definitionFile.c_str(), progId.c_str());
        return nullptr;
    }
    com::ComPtr<IMachine> machine;
    if (FAILED(com::InstanceCreation::create(server, machine)) || !machine) {
        showWarning(preLoad ? platform::NumberText::format("Error while creating object '%s'.", progId.c_str())
                            : std::string("QorSideAndTopMachines.dll not correct registered."));
        return nullptr;
    }
    if (const std::optional<LONG> applicators =
            MachineApplicators(m_document.GetMachineType(), m_settings.GetMultiToolOffset()))
        com::ComError::check(machine->put_Applicators(*applicators));
    return machine;
}

void CMachineProgram::PostSave(const std::string& path, const std::string& file)
{
    const com::ComPtr<IPlantree> plantree = m_document.GetFactoryStructure().Get();
    if (!plantree)
        return;
    try {
        if (const com::ComPtr<IMachine> machine = machineFor(*plantree, path, false))
            com::ComError::check(machine->PostSave(com::fromPath(file)));
    } catch (const com::ComError&) {
        kvshared::TraceMessage(traceWarning, "CKelvaneDoc::PostSave: Catch on iPlantree->GetRobotDefinitionFileFor() - "
                                             "no def for this robot");
    }
}

void CMachineProgram::RewriteWithEditorServer(const std::string& path)
{
    com::ComPtr<TorvoEditorLib::IEditor> editor;
    if (FAILED(com::InstanceCreation::create(editorServerProgId, editor)) || !editor)
        return;
    if (SUCCEEDED(editor->put_File(com::fromPath(path))))
        editor->Save();
}

bool CMachineProgram::exchangeMachineTool(bool toTool0)
{
    const int machineType = m_document.GetMachineType();
    if (!m_document.GetFrameLinks().application->HasMainWindow() || machineType == CKelvaneDoc::kMachineRobot)
        return false;
    if (machineType == CKelvaneDoc::kMachineNonTrackingTop3 || machineType == CKelvaneDoc::kMachineNonTrackingTop4)
        m_document.ExchangeProgramTool(toTool0);
    return true;
}

void CMachineProgram::OnTouchUpProgram()
{
    if (!exchangeMachineTool(false))
        return;
    m_document.RemoveToolSpeedLines();
    WritePathTargets(1);
}

void CMachineProgram::PrepareMachineProgram()
{
    if (!exchangeMachineTool(true))
        return;
    WriteToolSpeedLine();
    WritePathTargets(0);
}

void CMachineProgram::WriteToolSpeedLine()
{
    if (m_document.GetMachineType() == CKelvaneDoc::kMachineNonTrackingTop4)
        return;
    m_document.RemoveToolSpeedLines();
    std::vector<SpeedLineEdit> edits;
    const CLomar_Program& program = m_document.GetProgram();
    // Compared with the speed written last, not the one computed last: a speed that drifts in small steps, or
    // changes on a move that gets no line, would otherwise leave the controller running at an old speed.
    double written = 0.0;
    const CLomar_Routine* routine = nullptr;
    // A move that is commented out is no predecessor of the next.
    std::optional<CLomarRobtarget> previous;
    m_document.forEachMove([&](int, const CLomar_Routine& owner, CLomar_Move& move) {
        const CLomarRobtarget target = move.GetToPoint(program, CLomar_Move::kToPoint);
        if (&owner != routine) {
            routine = &owner;
            previous = target;
            return;
        }
        const bool synchronised = move.GetType() == LomarItemType::kPaintLSync;
        const kvmath::CVector3 position = LomarTargetMatrix::Position(target);
        const double distance = (position - LomarTargetMatrix::Position(*previous)).Length();
        const double conveyed =
            LomarTargetMatrix::ConveyorPosition(target) - LomarTargetMatrix::ConveyorPosition(*previous);
        if (distance <= kMinimalDistance) {
            if (synchronised && position.Length() != 0.0) {
                edits.push_back({move.GetLine(), "    !" + move.Format() + ";", true});
                return;
            }
        } else if (conveyed != 0.0) {
            const double speed = distance * m_settings.GetConveyorSpeed() / conveyed;
            if (synchronised && std::fabs((written - speed) / speed) > kSpeedTolerance) {
                edits.push_back({move.GetLine(), "    vRoZi.v_tcp:=" + PathGeneration::Number(speed) + ";\r\n", false});
                written = speed;
            }
        }
        previous = target;
    });
    // From the last line up, so that the lines still to come stay where the model has them.
    std::sort(edits.begin(), edits.end(),
              [](const SpeedLineEdit& a, const SpeedLineEdit& b) { return a.line > b.line; });
    for (const SpeedLineEdit& edit : edits) {
        if (edit.replace)
            m_document.ReplaceProgramLine(edit.line, edit.text);
        else
            m_document.InsertProgramText(edit.line, edit.text);
    }
    if (!edits.empty())
        m_document.ParseAll(HintOrigin::document);
}

void CMachineProgram::WritePathTargets(int load)
{
    std::vector<PathTargetEdit> edits;
    const CLomar_Program& program = m_document.GetProgram();
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        for (int routineIndex = 0; routineIndex < module.GetRoutineCount(); ++routineIndex) {
            const CLomar_Routine& routine = *module.GetRoutineAt(routineIndex);
            if (routine.GetMoveCount() == 0)
                continue;
            const CLomar_Move* first = routine.GetMoveAt(0);
            const CLomar_Move* last = routine.GetMoveAt(routine.GetMoveCount() - 1);
            for (const auto& [move, target] : {std::pair{first, "pStart"}, std::pair{last, "pEnd"}}) {
                if (!kvtext::AsciiText::EqualNoCase(move->GetToPointText(), target))
                    continue;
                if (load && move->GetType() == LomarItemType::kPaintL) {
                    CLomar_WaitSensor waitSensor;
                    if (move->GetLine() > 0 && waitSensor.ParseString(m_document.GetLine(move->GetLine() - 1)) == 0)
                        edits.push_back({move->GetLine(),
                                         convertedMove<CLomar_PaintLSync>(move->Format(), paintLKeyword,
                                                                          paintLSyncKeyword),
                                         ""});
                } else if (!load && move->GetType() == LomarItemType::kPaintLSync) {
                    CLomar_WaitSensor waitSensor;
                    const CLomarRobtarget toPoint = move->GetToPoint(program, CLomar_Move::kToPoint);
                    const std::optional<CLomarNum> eaxF = toPoint.GetExtAx().GetAxis(5);
                    waitSensor.SetRelDist(eaxF ? eaxF->GetValue() : 0.0);
                    edits.push_back({move->GetLine(),
                                     convertedMove<CLomar_PaintL>(withoutWait(*move), paintLSyncKeyword, paintLKeyword),
                                     "    " + waitSensor.Format() + ";"});
                }
            }
        }
    }
    // From the last line up, so that the lines still to come stay where the model has them.
    std::sort(edits.begin(), edits.end(), [](const PathTargetEdit& a, const PathTargetEdit& b) { return a.line > b.line; });
    for (const PathTargetEdit& edit : edits) {
        if (edit.moveText.empty())
            continue;
        m_document.ReplaceProgramLine(edit.line, edit.moveText);
        if (load)
            m_document.DeleteProgramLine(edit.line - 1);
        else
            m_document.InsertProgramText(edit.line, edit.waitSensorText);
    }
    if (!edits.empty())
        m_document.ParseAll(HintOrigin::document);
}

} // namespace kelvane
