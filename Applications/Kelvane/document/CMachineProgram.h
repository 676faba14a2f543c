#pragma once
// The program as the robot's mechanism runs it: the machine model of the program's machine type recomputes the
// machine axes of new targets, the side and top machine servers the robot definition names convert the file
// before it is read and after it was written, and a side or top machine program is brought between the form the
// user edits and the form the controller runs.

#include "Applications/Kelvane/scene/CMachine_Robot.h"
#include "Applications/Kelvane/scene/CMachine_Side.h"
#include "Applications/Kelvane/scene/CMachine_Top.h"
#include "Applications/Kelvane/scene/CMachine_Top_NonTracking.h"
#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Process/TorvoSideAndTopMachines/TorvoSideAndTopMachinesInterfaces.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/WinTypes.h"

#include <array>
#include <optional>
#include <string>

namespace kvmath {
class CTransformationMatrix;
}

namespace kelvane {

class CKelvaneDoc;
class CLomarRobtarget;
class CProgramFactorySettings;

class CMachineProgram {
public:
    // The settings give the conveyor speed and the multi-tool offset, and are read before the file is.
    CMachineProgram(CKelvaneDoc& document, CProgramFactorySettings& settings);

    // The applicator count a machine server is told of: 3 or 4 for the top machines, 2 for a side machine with
    // a multi-tool offset, none otherwise.
    static std::optional<LONG> MachineApplicators(int machineType, const std::array<double, 3>& multiToolOffset);
    // The machine model of the document's type recomputes the target's machine axes in the reference frame:
    // 0 without a target; non-zero otherwise, the target unchanged for a type without a model.
    int AdjustRobtargetForMachine(CLomarRobtarget* target, const kvmath::CTransformationMatrix& frame);

    // Only the side and top machine servers are created: a data file does not choose the code that runs. None is
    // in read-only mode. The machine converts the file as the document's writes reach it, through the folder so
    // opened, never by its name: a folder on the way swapped for a link after the open's check leads it nowhere
    // else. False, with the refusal shown, when the file is no longer so reached: the open then reads nothing.
    bool PreLoad(const std::string& path);
    // The robot's mechanism converts the written file, a path through the folder the save made for it; path names
    // the program the factory knows the robot by.
    void PostSave(const std::string& path, const std::string& file);
    // The line-editor server reads the saved file and writes it once more, where it is installed.
    static void RewriteWithEditorServer(const std::string& path);

    // Side and top machine programs back to the form they are edited in.
    void OnTouchUpProgram();
    // A side or top machine program into the form the controller runs, before it is written.
    void PrepareMachineProgram();
    // The TCP speed lines above the synchronised moves, written afresh; a synchronised move that does not
    // advance is commented out.
    void WriteToolSpeedLine();
    // The pStart and pEnd moves to the editor's form (1) or the controller's (0).
    void WritePathTargets(int load);

private:
    // Non-tracking top machines run their programs in tool0; false when the program has no controller form.
    bool exchangeMachineTool(bool toTool0);
    // The machine server the robot definition of path names under the entry, created and told its applicators;
    // null when it names none, or none that can be created.
    com::ComPtr<TORVOSIDEANDTOPMACHINESLib::IMachine> machineFor(TORVOPLANTREELib::IPlantree& plantree,
                                                                 const std::string& path, bool preLoad);

    CKelvaneDoc& m_document;
    CProgramFactorySettings& m_settings;
    CMachine_Robot m_machineRobot;
    CMachine_Side m_machineSide;
    CMachine_Top m_machineTop;
    CMachine_Top_NonTracking m_machineTopNonTracking;
};

} // namespace kelvane
