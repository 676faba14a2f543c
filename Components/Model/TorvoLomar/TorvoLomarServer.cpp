// The class table of the program object model server and its four exported functions. Every class is
// registered with the type library's identifier and without a threading model: it lives in the client's
// main apartment.

#include "Components/Model/TorvoLomar/CAccSet.h"
#include "Components/Model/TorvoLomar/CConfData.h"
#include "Components/Model/TorvoLomar/CConfJ.h"
#include "Components/Model/TorvoLomar/CConfL.h"
#include "Components/Model/TorvoLomar/CDropWObj.h"
#include "Components/Model/TorvoLomar/CDataArray.h"
#include "Components/Model/TorvoLomar/CDataCollection.h"
#include "Components/Model/TorvoLomar/CInstructionCollection.h"
#include "Components/Model/TorvoLomar/CModule.h"
#include "Components/Model/TorvoLomar/CModuleCollection.h"
#include "Components/Model/TorvoLomar/CMoveAbsJ.h"
#include "Components/Model/TorvoLomar/CMoveC.h"
#include "Components/Model/TorvoLomar/CMoveJ.h"
#include "Components/Model/TorvoLomar/CMoveL.h"
#include "Components/Model/TorvoLomar/CProgram.h"
#include "Components/Model/TorvoLomar/CRoutine.h"
#include "Components/Model/TorvoLomar/CRoutineCollection.h"
#include "Components/Model/TorvoLomar/CSingArea.h"
#include "Components/Model/TorvoLomar/CTriggC.h"
#include "Components/Model/TorvoLomar/CTriggJ.h"
#include "Components/Model/TorvoLomar/CTriggL.h"
#include "Components/Model/TorvoLomar/CVelSet.h"
#include "Components/Model/TorvoLomar/CWaitTime.h"
#include "Components/Model/TorvoLomar/CWaitWObj.h"
#include "Components/Model/TorvoLomar/CExtJoint.h"
#include "Components/Model/TorvoLomar/CJointTarget.h"
#include "Components/Model/TorvoLomar/CLoadData.h"
#include "Components/Model/TorvoLomar/COrient.h"
#include "Components/Model/TorvoLomar/CPos.h"
#include "Components/Model/TorvoLomar/CPose.h"
#include "Components/Model/TorvoLomar/CRobJoint.h"
#include "Components/Model/TorvoLomar/CRobTarget.h"
#include "Components/Model/TorvoLomar/CSpeedData.h"
#include "Components/Model/TorvoLomar/CToolData.h"
#include "Components/Model/TorvoLomar/CWObjData.h"
#include "Components/Model/TorvoLomar/CZoneData.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvolomar {

namespace {

using namespace TORVOLOMARLib;

// Ties one C++ class to its registration data. The class is given only as the template argument,
// because it cannot be deduced from the identifier or the two strings, so every call has to spell
// it out. The compiler does not check that the four belong together: classEntry<CMoveL> with
// CLSID_MoveJ would compile, and a client asking for MoveJ would be given the class object of
// CMoveL. When copying a row, change all four parts.
template <typename Class>
constexpr com::ClassEntry classEntry(const CLSID& clsid, const char16_t* progId, const char16_t* description)
{
    // Designated initializers have to follow the order in which com::ClassEntry declares its
    // members, so reordering that struct breaks the build here. A member that is not named takes
    // its default value. Taking the address of com::classObject<Class> makes the compiler
    // instantiate it for this class, which is why the class's own header must be included above;
    // no object is created while the entry is built. The type library text is the same for each
    // entry.
    return {.clsid = clsid,
            .progId = progId,
            .description = description,
            .getClassObject = &com::classObject<Class>,
            .typeLibrary = typeLibraryText};
}

// Being constexpr, the table is filled in at compile time and is complete before any dynamic
// initialization runs, so nothing that reads it depends on start-up order. The array bound follows
// from the rows: a new class needs its header and one row here. The ProgID strings are a contract
// with clients that create objects by name. The declaration tests, for example, build
// "TorvoLomar." plus a class name such as "ZoneData", so renaming a row breaks such callers at run
// time and not at compile time.
constexpr com::ClassEntry classes[] = {
    classEntry<CProgram>(CLSID_Program, u"TorvoLomar.Program", u"Program Class"),
    classEntry<CModule>(CLSID_Module, u"TorvoLomar.Module", u"Module Class"),
    classEntry<CModuleCollection>(CLSID_ModuleCollection, u"TorvoLomar.ModuleCollection", u"ModuleCollection Class"),
    classEntry<CRoutine>(CLSID_Routine, u"TorvoLomar.Routine", u"Routine Class"),
    classEntry<CRoutineCollection>(CLSID_RoutineCollection, u"TorvoLomar.RoutineCollection",
                                   u"RoutineCollection Class"),
    classEntry<CDataCollection>(CLSID_DataCollection, u"TorvoLomar.DataCollection", u"DataCollection Class"),
    classEntry<CInstructionCollection>(CLSID_InstructionCollection, u"TorvoLomar.InstructionCollection",
                                       u"InstructionCollection Class"),
    classEntry<CDataArray>(CLSID_DataArray, u"TorvoLomar.DataArray", u"DataArray Class"),
    classEntry<CMoveL>(CLSID_MoveL, u"TorvoLomar.MoveL", u"MoveL Class"),
    classEntry<CMoveJ>(CLSID_MoveJ, u"TorvoLomar.MoveJ", u"MoveJ Class"),
    classEntry<CMoveAbsJ>(CLSID_MoveAbsJ, u"TorvoLomar.MoveAbsJ", u"MoveAbsJ Class"),
    classEntry<CMoveC>(CLSID_MoveC, u"TorvoLomar.MoveC", u"MoveC Class"),
    classEntry<CTriggL>(CLSID_TriggL, u"TorvoLomar.TriggL", u"TriggL Class"),
    classEntry<CTriggJ>(CLSID_TriggJ, u"TorvoLomar.TriggJ", u"TriggJ Class"),
    classEntry<CTriggC>(CLSID_TriggC, u"TorvoLomar.TriggC", u"TriggC Class"),
    classEntry<CAccSet>(CLSID_AccSet, u"TorvoLomar.AccSet", u"AccSet Class"),
    classEntry<CVelSet>(CLSID_VelSet, u"TorvoLomar.VelSet", u"VelSet Class"),
    classEntry<CConfJ>(CLSID_ConfJ, u"TorvoLomar.ConfJ", u"ConfJ Class"),
    classEntry<CConfL>(CLSID_ConfL, u"TorvoLomar.ConfL", u"ConfL Class"),
    classEntry<CSingArea>(CLSID_SingArea, u"TorvoLomar.SingArea", u"SingArea Class"),
    classEntry<CWaitTime>(CLSID_WaitTime, u"TorvoLomar.WaitTime", u"WaitTime Class"),
    classEntry<CWaitWObj>(CLSID_WaitWObj, u"TorvoLomar.WaitWObj", u"WaitWObj Class"),
    classEntry<CDropWObj>(CLSID_DropWObj, u"TorvoLomar.DropWObj", u"DropWObj Class"),
    classEntry<CPos>(CLSID_Pos, u"TorvoLomar.Pos", u"Pos Class"),
    classEntry<COrient>(CLSID_Orient, u"TorvoLomar.Orient", u"Orient Class"),
    classEntry<CPose>(CLSID_Pose, u"TorvoLomar.Pose", u"Pose Class"),
    classEntry<CConfData>(CLSID_ConfData, u"TorvoLomar.ConfData", u"ConfData Class"),
    classEntry<CRobJoint>(CLSID_RobJoint, u"TorvoLomar.RobJoint", u"RobJoint Class"),
    classEntry<CExtJoint>(CLSID_ExtJoint, u"TorvoLomar.ExtJoint", u"ExtJoint Class"),
    classEntry<CJointTarget>(CLSID_JointTarget, u"TorvoLomar.JointTarget", u"JointTarget Class"),
    classEntry<CRobTarget>(CLSID_RobTarget, u"TorvoLomar.RobTarget", u"RobTarget Class"),
    classEntry<CLoadData>(CLSID_LoadData, u"TorvoLomar.LoadData", u"LoadData Class"),
    classEntry<CToolData>(CLSID_ToolData, u"TorvoLomar.ToolData", u"ToolData Class"),
    classEntry<CWObjData>(CLSID_WObjData, u"TorvoLomar.WObjData", u"WObjData Class"),
    classEntry<CSpeedData>(CLSID_SpeedData, u"TorvoLomar.SpeedData", u"SpeedData Class"),
    classEntry<CZoneData>(CLSID_ZoneData, u"TorvoLomar.ZoneData", u"ZoneData Class"),
};

} // namespace

} // namespace torvolomar

// Stands outside the namespace and therefore names the table in full. The table lies in an unnamed
// namespace inside torvolomar; qualified lookup still finds it as torvolomar::classes, but only
// within this translation unit, so the macro has to stay in the same source file as the table. It
// also has to come after the table, since the name must be declared before use.
KELVANE_SERVER_EXPORTS(torvolomar::classes)
