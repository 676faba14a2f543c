/*
 * Fixes the names, numbers and call layouts that clients and servers have to agree on, with no
 * behaviour of its own. Programs, modules, routines, data and instructions all derive from IItem
 * and can be passed around as such, while the four collections stand apart on IDispatch. A member
 * is reached either through its virtual table slot, set by declaration order, or through its
 * number in dispid, so a change has to respect both. Results travel through out-parameters; the
 * HRESULT reports how the call itself went.
 */
#pragma once
// The contract of the program object model server TorvoLomar (its type library TORVOLOMARLib): every
// interface in compiled member order, the dispatch identifiers, the enumerations and the class identifiers.
// The process plug-in servers implement IItem, IData, IInstruction and IMovement with these same identifiers.

#include "Platform/Com/Dispatch.h"
#include "Platform/Com/Variant.h"

namespace TORVOLOMARLib {

inline constexpr GUID LIBID_TORVOLOMARLib = com::guid("28701A1C-9A29-4103-9103-1BE4D38372B1");
// The same identifier as LIBID_TORVOLOMARLib, as text in braces. The two are written out
// separately, so a change to one has to be made in the other.
inline constexpr char16_t typeLibraryText[] = u"{28701A1C-9A29-4103-9103-1BE4D38372B1}";
inline constexpr char16_t serverName[] = u"TorvoLomar";

// Enumerations; all values are 32-bit.
enum enumLomarTypes : LONG {
    // The enumerators are unscoped: they convert to LONG without a cast, which suits
    // out-parameters such as that of get_Type. They also share one namespace with the other
    // enumerations here, so a new name must differ from all of them.
    typeProgram = 0,
    typeModule = 1,
    typeRoutine = 2,
    typeData = 3,
    typeInstruction = 4,
    // The kind of the program collector's object; no class of this server returns it.
    typeProgramCollection = 5,
    // Has its own number although IDataArray derives from IData, so a comparison with typeData
    // alone does not match it.
    typeDataArray = 6,
};

// moveAbsJoint has a value here, yet IMoveAbsJ derives from IInstruction and so does not inherit
// get_MovementType.
enum enumMovementTypes : LONG {
    moveLinear = 0,
    moveJoint = 1,
    moveCircular = 2,
    moveAbsJoint = 3,
};

// Load and Save share this enumeration and both use 0 for success. The number alone does not tell
// which of the two ran, and a switch cannot hold loadOk and saveOk as separate cases.
enum enumProgramTypes : LONG {
    loadOk = 0,
    saveOk = 0,
    loadFileError = 1,
};

// Zero stands for no known kind, so a zero-initialised number does not pass for a procedure.
enum enumRoutineTypes : LONG {
    routineUndefined = 0,
    routineProc = 1,
    routineFunc = 2,
    routineTrap = 3,
};

// Compare with a named value instead of testing for nonzero: parseWrongFooter is 3 and would count
// as true.
enum enumParseResults : LONG {
    parseNotOk = 0,
    // Success is 1 here, while loadOk, saveOk and resultOk are 0, so a test written for one
    // enumeration does not carry over to another.
    parseOk = 1,
    parseFooterOk = 2,
    parseWrongFooter = 3,
};

// Declared for clients; no member of this server uses it.
enum enumResults : LONG {
    resultOk = 0,
    resultError = 1,
    resultWrongItem = 2,
};

// The interfaces name each other before they are defined: IMovement, for instance, hands out
// IToolData and IZoneData, which follow much later. Pointers need no more than these declarations.
// IProgram and IDataArray are absent because no signature ahead of their definitions uses them.
struct IItem;
struct IData;
struct IModule;
struct IRoutine;
struct IInstruction;
struct IModuleCollection;
struct IRoutineCollection;
struct IDataCollection;
struct IInstructionCollection;
struct IPos;
struct IOrient;
struct IPose;
struct IConfData;
struct IRobJoint;
struct IExtJoint;
struct IJointTarget;
struct IRobTarget;
struct IToolData;
struct IWObjData;
struct ILoadData;
struct ISpeedData;
struct IZoneData;

// Dispatch identifiers, one namespace per interface.
namespace dispid {
namespace IItem {
// The base interfaces number their members in blocks so that a derived object can answer them all
// from one table. A zonedata object has 100 to 109 from IItem, 200 to 203 from IData and its own 1
// to 7 without a clash.
inline constexpr DISPID Parse = 100, Line = 101, Name = 102, Type = 103, Parent = 104, Clean = 105, GetItem = 106,
                        ReportModification = 107, GetAsLine = 108, ShiftLines = 109;
}
namespace IProgram {
// Runs from 1 to 10 and goes on at 110, straight after the last number of IItem. A new IItem
// member numbered 110 would therefore collide with AllDataOf on a program. DeleteItem is the
// number of the method declared as _DeleteItem.
inline constexpr DISPID Load = 1, Modules = 2, Get = 3, GetLineObject = 4, Save = 5, GetProgIdFor = 6,
                        PrintDebug = 7, NewModule = 8, DeleteModule = 9, DeleteItem = 10, AllDataOf = 110,
                        pUnkEditor = 111, ReSyncAll = 112, GetContext = 113;
}
namespace IModule {
// A number has meaning only together with its interface: Footer is 8 here but 4 in IRoutine, and 4
// here is DataOf. Code that calls late-bound must not carry a number from one item kind to
// another.
inline constexpr DISPID AddData = 1, Data = 2, Get = 3, DataOf = 4, AddRoutine = 5, Routines = 6, NewData = 7,
                        Footer = 8;
}
namespace IRoutine {
// Six numbers cover eight methods, since the get and put of ErrorHandler share one and so do those
// of Footer.
inline constexpr DISPID Instructions = 1, InsertInstruction = 2, ErrorHandler = 3, Footer = 4,
                        DeleteInstruction = 5, RoutineType = 6;
}
namespace IData {
// IData and IInstruction both begin at 200. This works because they are separate branches below
// IItem; an object answering both from a single table would have ParseValues and InstructionName
// on the same number.
inline constexpr DISPID ParseValues = 200, TypeName = 201, Local = 202, Value = 203;
}
namespace IInstruction {
inline constexpr DISPID InstructionName = 200;
}
namespace IMovement {
// Starts at 300 because a movement also answers InstructionName at 200 and the IItem block at 100.
// The concrete moves then number their own members from 1.
inline constexpr DISPID SubMovements = 300, MovementType = 301, Tool = 302, GetZone = 303, GetSpeed = 304,
                        GetWObj = 305, Movement = 306;
}
// The four collections; IInstructionCollection numbers its last three members apart.
namespace ICollection {
// Item is 0, the standard DISPID_VALUE, so a script can write collection(2) for
// collection.Item(2). NewEnum is -4, the standard DISPID_NEWENUM, which For Each asks for. Neither
// can be renumbered without breaking those two forms.
inline constexpr DISPID Item = 0, Count = 1, Add = 2, Clear = 3, Delete = 4, NewEnum = -4;
}
namespace IInstructionCollection {
// Number 4 removes an element in the other collections but inserts one here. Delete takes a
// position, and DeleteObject is the number of _Delete, which takes the instruction itself.
inline constexpr DISPID InsertBefore = 4, Delete = 5, DeleteObject = 6;
}
namespace IDataArray {
// The first four numbers and NewEnum match ICollection, but 4 sets the type name here instead of
// deleting. An array has no member that removes a single element; Clear empties it as a whole.
inline constexpr DISPID Item = 0, Count = 1, Add = 2, Clear = 3, SetDataTypeName = 4, SetDataProgId = 5,
                        NewEnum = -4;
}
namespace IProgramEvents {
// A sink receives only these numbers in its Invoke, so they are the whole contract with listeners
// and cannot be reordered freely.
inline constexpr DISPID ItemAdded = 1, ItemDeleted = 2, ReSyncAll = 3;
}
namespace IItemEvents {
// Equal to ItemAdded of the program events. Invoke does not say which event interface a call
// belongs to, so a listener to both needs a separate sink object for each.
inline constexpr DISPID Changed = 1;
}
// The data classes' own members, numbered from 1 in member order; a get and its put share one.
namespace IPos {
// With one number for a get and its put, the flags passed to Invoke decide which of them runs:
// DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT.
inline constexpr DISPID X = 1, Y = 2, Z = 3;
}
namespace IOrient {
inline constexpr DISPID Q1 = 1, Q2 = 2, Q3 = 3, Q4 = 4;
}
namespace IPose {
inline constexpr DISPID trans = 1, rot = 2;
}
namespace IConfData {
// The numbers follow member order and not the digit in the name: cf4 is 2 and cf6 is 3.
inline constexpr DISPID cf1 = 1, cf4 = 2, cf6 = 3, cfx = 4;
}
namespace IRobJoint {
inline constexpr DISPID rax_1 = 1, rax_2 = 2, rax_3 = 3, rax_4 = 4, rax_5 = 5, rax_6 = 6;
}
namespace IExtJoint {
inline constexpr DISPID eax_a = 1, eax_b = 2, eax_c = 3, eax_d = 4, eax_e = 5, eax_f = 6;
}
namespace IJointTarget {
// extax is 2 here but 4 in IRobTarget, where three other parts come before it.
inline constexpr DISPID robax = 1, extax = 2;
}
namespace IRobTarget {
inline constexpr DISPID trans = 1, rot = 2, robconf = 3, extax = 4;
}
namespace ILoadData {
inline constexpr DISPID mass = 1, cog = 2, aom = 3, ix = 4, iy = 5, iz = 6;
}
namespace IToolData {
inline constexpr DISPID robhold = 1, tframe = 2, tload = 3;
}
namespace IWObjData {
// Only robhold shares its number with IToolData; from 2 on the two interfaces differ.
inline constexpr DISPID robhold = 1, ufprog = 2, ufmec = 3, uframe = 4, oframe = 5;
}
namespace ISpeedData {
inline constexpr DISPID v_tcp = 1, v_ori = 2, v_leax = 3, v_reax = 4;
}
namespace IZoneData {
// Member order here is also the order in which CZoneData reads and writes the values as text.
inline constexpr DISPID finep = 1, pzone_tcp = 2, pzone_ori = 3, pzone_eax = 4, zone_ori = 5, zone_leax = 6,
                        zone_reax = 7;
}
// The instructions' own members. MoveL, MoveJ, MoveC and the trigger moves leave one number for the
// IMovement Tool that their type information lists between Zone and Conc.
namespace IMoveL {
// The skipped number is 4 here, 5 in IMoveC and ITriggL, and 6 in ITriggC, in each case the one
// right after Zone. Do not give it to a new member.
inline constexpr DISPID ToPoint = 1, Speed = 2, Zone = 3, Conc = 5, HasV = 6, V = 7, HasT = 8, T = 9, HasZ = 10,
                        Z = 11, HasWObj = 12, WObj = 13;
}
namespace IMoveJ = IMoveL;
namespace IMoveC {
// CirPoint takes number 1, so each member shared with IMoveL lies one higher: ToPoint is 2 instead
// of 1 and WObj 14 instead of 13.
inline constexpr DISPID CirPoint = 1, ToPoint = 2, Speed = 3, Zone = 4, Conc = 6, HasV = 7, V = 8, HasT = 9, T = 10,
                        HasZ = 11, Z = 12, HasWObj = 13, WObj = 14;
}
namespace IMoveAbsJ {
// Tool fills number 4, because this interface declares its own instead of inheriting one from
// IMovement. NoEOffs then moves HasV and all that follows one above IMoveL.
inline constexpr DISPID ToJointPos = 1, Speed = 2, Zone = 3, Tool = 4, Conc = 5, NoEOffs = 6, HasV = 7, V = 8,
                        HasT = 9, T = 10, HasZ = 11, Z = 12, HasWObj = 13, WObj = 14;
}
namespace ITriggL {
// Trigg_1 stands between Speed and Zone, which puts Zone at 4 where IMoveL has 3. ITriggJ is an
// alias of this namespace, so an edit changes both.
inline constexpr DISPID ToPoint = 1, Speed = 2, Trigg_1 = 3, Zone = 4, Conc = 6;
}
namespace ITriggJ = ITriggL;
namespace ITriggC {
inline constexpr DISPID CirPoint = 1, ToPoint = 2, Speed = 3, Trigg_1 = 4, Zone = 5, Conc = 7;
}
namespace IAccSet {
inline constexpr DISPID Acc = 1, Ramp = 2;
}
namespace IVelSet {
inline constexpr DISPID Override = 1, Max = 2;
}
namespace IConfJ {
// IConfL below is an alias, so a new number here appears in both instructions.
inline constexpr DISPID ConfigurationMonitor = 1;
}
namespace IConfL = IConfJ;
namespace ISingArea {
inline constexpr DISPID IsOff = 1, IsWrist = 2;
}
namespace IWaitTime {
inline constexpr DISPID Time = 1, InPos = 2;
}
namespace IWaitWObj {
// CWorkObjectInstruction registers WObj under this number for WaitWObj and DropWObj alike. It has
// to stay equal to the WObj of IDropWObj, or late-bound callers of DropWObj would miss the member.
inline constexpr DISPID WObj = 1, HasRelDist = 2, RelDist = 3;
}
namespace IDropWObj {
inline constexpr DISPID WObj = 1;
}
} // namespace dispid

// The interface of every program item.
struct IItem : IDispatch {
    // Two answers come back: the HRESULT for the call and, in nParseResult, one of the
    // enumParseResults values for the line. A caller has to look at both, as a call can succeed on
    // a line that does not parse.
    virtual HRESULT Parse(const BSTR& strLine, int* nParseResult) = 0;
    // lineOf in ItemLines.h presets -1 and ignores the HRESULT. An implementation without a line
    // should therefore leave the out-parameter alone, or the caller takes what it wrote for a line
    // number.
    virtual HRESULT get_Line(LONG* nLine) = 0;
    virtual HRESULT put_Line(LONG nLine) = 0;
    virtual HRESULT get_Name(BSTR* strName) = 0;
    // A const BSTR& travels as the address of the caller's string. Changing it to a plain BSTR
    // would look harmless in source but alter the binary call for existing clients.
    virtual HRESULT put_Name(const BSTR& strName) = 0;
    virtual HRESULT get_Type(LONG* nType) = 0;
    // By the COM rule an interface handed out through a double pointer carries a reference that
    // the caller releases. CollectionIndex::Elements relies on the same rule when it receives
    // elements into a ComPtr.
    virtual HRESULT get_Parent(IItem** ppParent) = 0;
    virtual HRESULT put_Parent(IItem* pParent) = 0;
    virtual HRESULT Clean() = 0;
    virtual HRESULT GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer,
                            IItem** ppItem) = 0;
    virtual HRESULT ReportModification(IItem* pItem, int nLine) = 0;
    virtual HRESULT GetAsLine(BSTR* strLine) = 0;
    virtual HRESULT ShiftLines(int nLine, int nLines) = 0;

protected:
    // Protected, so deleting through an interface pointer does not compile and lifetime stays with
    // AddRef and Release. Not virtual, because a virtual destructor would add slots to the table
    // and break the COM layout. The interfaces below repeat it for the same reasons.
    ~IItem() = default;
};
// QueryInterface goes by this identifier, which stands for one exact member order. Inserting or
// moving a method in IItem shifts the slots of all interfaces derived from it, so clients built
// earlier would call the wrong ones.
COM_INTERFACE_ID(IItem, "729E38AE-69DE-4651-843D-6E926B878DBB")

struct IProgram : IItem {
    virtual HRESULT Load(const BSTR& strFile, int* nLoadResult) = 0;
    virtual HRESULT Modules(IModuleCollection** ppModules) = 0;
    virtual HRESULT Get(const BSTR& strName, IItem** ppItem) = 0;
    // Takes the text of a line, whereas GetContext at the end of this interface takes a line
    // number.
    virtual HRESULT GetLineObject(const BSTR& strLine, IItem** ppItem) = 0;
    virtual HRESULT Save(int* nResult) = 0;
    virtual HRESULT GetProgIdFor(const BSTR& strName, BSTR* strProgId) = 0;
    virtual HRESULT PrintDebug(LONG Type) = 0;
    virtual HRESULT NewModule(const BSTR& strName, IModule** ppModule) = 0;
    virtual HRESULT DeleteModule(const BSTR& strName) = 0;
    // Takes the item itself, while DeleteModule works by name. Late-bound callers reach it under
    // number 10.
    virtual HRESULT _DeleteItem(IItem* pItem) = 0;
    // Returns the same collection interface as IModule::DataOf, so code that walks one result can
    // walk the other.
    virtual HRESULT AllDataOf(const BSTR& DataType, IDataCollection** Data) = 0;
    virtual HRESULT get_pUnkEditor(IUnknown** ppEditor) = 0;
    virtual HRESULT put_pUnkEditor(IUnknown* pEditor) = 0;
    virtual HRESULT ReSyncAll() = 0;
    virtual HRESULT GetContext(LONG nLine, IItem** ppItem) = 0;

protected:
    ~IProgram() = default;
};
COM_INTERFACE_ID(IProgram, "82A026C6-B822-4589-87CD-4AD5732B8FE1")

struct IModule : IItem {
    virtual HRESULT AddData(IData* pData) = 0;
    virtual HRESULT Data(IDataCollection** ppData) = 0;
    virtual HRESULT Get(const BSTR& strName, IItem** ppItem) = 0;
    virtual HRESULT DataOf(const BSTR& strTypeName, IDataCollection** ppData) = 0;
    virtual HRESULT AddRoutine(IRoutine* pRoutine) = 0;
    virtual HRESULT Routines(IRoutineCollection** ppRoutines) = 0;
    // Makes the data from a name and a type name and hands it back; AddData takes an object that
    // exists already.
    virtual HRESULT NewData(const BSTR& strName, const BSTR& strTypeName, IData** ppData) = 0;
    // footerOf in ItemLines.h is a template because IModule and IRoutine each declare this method
    // and share no base that has it. The signature has to stay the same in both.
    virtual HRESULT get_Footer(LONG* nFooter) = 0;
    virtual HRESULT put_Footer(LONG nFooter) = 0;

protected:
    ~IModule() = default;
};
COM_INTERFACE_ID(IModule, "AB3F152D-6936-475C-AF96-0875D8B6D079")

struct IRoutine : IItem {
    virtual HRESULT Instructions(IInstructionCollection** ppInstructions) = 0;
    // Takes the name of an instruction and returns the object, unlike
    // IInstructionCollection::InsertBefore, which takes a finished object.
    virtual HRESULT InsertInstruction(const BSTR& InstructionName, int InsertBefore, IInstruction** ppInstruction) = 0;
    virtual HRESULT get_ErrorHandler(LONG* nLine) = 0;
    virtual HRESULT put_ErrorHandler(LONG nLine) = 0;
    virtual HRESULT get_Footer(LONG* nFooter) = 0;
    virtual HRESULT put_Footer(LONG nFooter) = 0;
    virtual HRESULT DeleteInstruction(LONG Instruction) = 0;
    // There is no put, so a client cannot change the kind of a routine through this interface.
    virtual HRESULT get_RoutineType(LONG* nType) = 0;

protected:
    ~IRoutine() = default;
};
COM_INTERFACE_ID(IRoutine, "6B912F39-167D-4EDD-A524-2A18E9966F3C")

struct IData : IItem {
    // Takes the text of the value alone, where Parse of IItem takes a whole line. A data class
    // such as CZoneData overrides this one together with get_Value.
    virtual HRESULT ParseValues(const BSTR& strText, int* nParseResult) = 0;
    virtual HRESULT get_TypeName(BSTR* strTypeName) = 0;
    // VARIANT_TRUE is -1, so test the result against 0 and not against 1.
    virtual HRESULT get_Local(VARIANT_BOOL* bLocal) = 0;
    virtual HRESULT put_Local(VARIANT_BOOL bLocal) = 0;
    // The string handed out belongs to the caller, who frees it with SysFreeString, as COM
    // requires of BSTR out-parameters.
    virtual HRESULT get_Value(BSTR* strValue) = 0;
    virtual HRESULT put_Value(const BSTR& strValue) = 0;

protected:
    ~IData() = default;
};
COM_INTERFACE_ID(IData, "A4718BE6-D430-4B09-AFC0-1B3C6C8374BC")

struct IInstruction : IItem {
    virtual HRESULT InstructionName(BSTR* strInstruction) = 0;

protected:
    ~IInstruction() = default;
};
COM_INTERFACE_ID(IInstruction, "14C0A45F-DBA5-4985-9E6E-5925AD807401")

struct IMovement : IInstruction {
    virtual HRESULT get_SubMovements(LONG* nCount) = 0;
    virtual HRESULT get_MovementType(LONG* nType) = 0;
    // Tool can be read and replaced through this interface, but zone, speed and work object can
    // only be read. To replace a zone or speed, ask the object for its own interface, such as
    // IMoveL with put_Zone.
    virtual HRESULT get_Tool(IToolData** ppTool) = 0;
    virtual HRESULT put_Tool(IToolData* pTool) = 0;
    virtual HRESULT GetZone(IZoneData** ppZone) = 0;
    virtual HRESULT GetSpeed(ISpeedData** ppSpeed) = 0;
    virtual HRESULT GetWObj(IWObjData** ppWObj) = 0;
    // An indexed property: nMovement selects the target. A late-bound put therefore carries two
    // arguments, and Invoke receives them in reverse order, the new target before the index.
    virtual HRESULT get_Movement(int nMovement, IRobTarget** ppTarget) = 0;
    virtual HRESULT put_Movement(int nMovement, IRobTarget* pTarget) = 0;

protected:
    ~IMovement() = default;
};
COM_INTERFACE_ID(IMovement, "2A463D29-BC17-4E2A-BA42-4DA8F0E69FB9")

// The collections derive from IDispatch; Item is the default member and _NewEnum an IEnumVARIANT.
struct IModuleCollection : IDispatch {
    // The collections repeat these members instead of sharing a base, because the element type
    // differs in each. CollectionIndex::Elements needs just get_Count and get_Item in this shape
    // and so works on all of them.
    virtual HRESULT get_Count(LONG* nCount) = 0;
    virtual HRESULT get__NewEnum(IUnknown** ppEnum) = 0;
    // Index is a VARIANT so that scripts can pass their own number types. CollectionIndex accepts
    // 16-bit and 32-bit integers, and positions count from 1.
    virtual HRESULT get_Item(const VARIANT& Index, IModule** ppModule) = 0;
    virtual HRESULT Add(IModule* pModule) = 0;
    virtual HRESULT Clear() = 0;
    virtual HRESULT _Delete(IModule* pModule) = 0;

protected:
    ~IModuleCollection() = default;
};
COM_INTERFACE_ID(IModuleCollection, "D274E02D-C215-4377-B408-4FEE8C6E86F8")

struct IRoutineCollection : IDispatch {
    virtual HRESULT get_Count(LONG* nCount) = 0;
    virtual HRESULT get__NewEnum(IUnknown** ppEnum) = 0;
    virtual HRESULT get_Item(const VARIANT& Index, IRoutine** ppRoutine) = 0;
    virtual HRESULT Add(IRoutine* pRoutine) = 0;
    virtual HRESULT Clear() = 0;
    virtual HRESULT _Delete(IRoutine* pRoutine) = 0;

protected:
    ~IRoutineCollection() = default;
};
COM_INTERFACE_ID(IRoutineCollection, "896DB41E-2A53-4CE7-A02B-2E4FF144BCB3")

struct IDataCollection : IDispatch {
    virtual HRESULT get_Count(LONG* nCount) = 0;
    virtual HRESULT get__NewEnum(IUnknown** ppEnum) = 0;
    virtual HRESULT get_Item(const VARIANT& Index, IData** ppData) = 0;
    virtual HRESULT Add(IData* pData) = 0;
    virtual HRESULT Clear() = 0;
    virtual HRESULT _Delete(IData* pData) = 0;

protected:
    ~IDataCollection() = default;
};
COM_INTERFACE_ID(IDataCollection, "90657FB0-237E-4EC7-ABC2-3F59D4E4A043")

struct IInstructionCollection : IDispatch {
    virtual HRESULT get_Count(LONG* nCount) = 0;
    virtual HRESULT get__NewEnum(IUnknown** ppEnum) = 0;
    virtual HRESULT get_Item(const VARIANT& Index, IInstruction** ppInstruction) = 0;
    virtual HRESULT Add(IInstruction* pInstruction) = 0;
    virtual HRESULT Clear() = 0;
    // Stands ahead of the two delete methods, so the slots after Clear differ from those of the
    // other three collections. A pointer to one collection kind must never be cast to another.
    virtual HRESULT InsertBefore(IInstruction* pInstruction, LONG Position) = 0;
    virtual HRESULT Delete(LONG Instruction) = 0;
    virtual HRESULT _Delete(IInstruction* pInstruction) = 0;

protected:
    ~IInstructionCollection() = default;
};
COM_INTERFACE_ID(IInstructionCollection, "BEFDC9C8-9FEB-4F6F-9DDF-DC18622A2267")

struct IDataArray : IData {
    // An array is itself an IData, so these slots come after all those of IItem and IData. It
    // offers counting and Item like IDataCollection but is not one, and cannot be passed where
    // that interface is asked for.
    virtual HRESULT get_Count(LONG* nCount) = 0;
    virtual HRESULT get__NewEnum(IUnknown** ppEnum) = 0;
    virtual HRESULT get_Item(const VARIANT& Index, IData** ppData) = 0;
    virtual HRESULT Add(IData* pData) = 0;
    virtual HRESULT Clear() = 0;
    // The type name and the class to create are given separately and neither has a get here, so a
    // client cannot read them back through these members.
    virtual HRESULT SetDataTypeName(const BSTR& strTypeName) = 0;
    virtual HRESULT SetDataProgId(const BSTR& strProgId) = 0;

protected:
    ~IDataArray() = default;
};
COM_INTERFACE_ID(IDataArray, "E40803A9-F9CF-4C54-A1E7-2C55883C948C")

// Event interfaces: pure dispatch interfaces, called through Invoke with DISPATCH_METHOD. The item of
// ItemAdded and ItemDeleted travels as a VT_DISPATCH argument.
inline constexpr IID IID__IProgramEvents = com::guid("D5DA3326-0359-4CBF-B557-3340D9F7F895");
inline constexpr IID IID__IItemEvents = com::guid("0AF195F4-1B2B-4755-BB48-104DAD884CA6");
// Declared without members; no class offers a connection point for it.
inline constexpr IID IID__IDataEvents = com::guid("1E63BE0A-080E-473E-92E2-C04BA917926E");

// The data types.
struct IPos : IData {
    virtual HRESULT get_X(double* value) = 0;
    virtual HRESULT put_X(double value) = 0;
    virtual HRESULT get_Y(double* value) = 0;
    virtual HRESULT put_Y(double value) = 0;
    virtual HRESULT get_Z(double* value) = 0;
    virtual HRESULT put_Z(double value) = 0;

protected:
    ~IPos() = default;
};
COM_INTERFACE_ID(IPos, "796AA8FC-E3E7-4AAD-8187-67F4BF15E9F1")

struct IOrient : IData {
    virtual HRESULT get_Q1(double* value) = 0;
    virtual HRESULT put_Q1(double value) = 0;
    virtual HRESULT get_Q2(double* value) = 0;
    virtual HRESULT put_Q2(double value) = 0;
    virtual HRESULT get_Q3(double* value) = 0;
    virtual HRESULT put_Q3(double value) = 0;
    virtual HRESULT get_Q4(double* value) = 0;
    virtual HRESULT put_Q4(double value) = 0;

protected:
    ~IOrient() = default;
};
COM_INTERFACE_ID(IOrient, "4A9A2480-6A9F-444D-A24B-49426F1454DC")

struct IPose : IData {
    // trans and rot only hand out their part; IPose has no member of its own that puts another
    // object in its place.
    virtual HRESULT trans(IPos** ppPos) = 0;
    virtual HRESULT rot(IOrient** ppOrient) = 0;

protected:
    ~IPose() = default;
};
COM_INTERFACE_ID(IPose, "17C723F7-920B-4014-8F5A-5438E2BF485A")

struct IConfData : IData {
    // SHORT limits these values to -32768 to 32767, unlike the double fields of the joint types.
    // Late-bound callers receive them as VT_I2.
    virtual HRESULT get_cf1(SHORT* value) = 0;
    virtual HRESULT put_cf1(SHORT value) = 0;
    virtual HRESULT get_cf4(SHORT* value) = 0;
    virtual HRESULT put_cf4(SHORT value) = 0;
    virtual HRESULT get_cf6(SHORT* value) = 0;
    virtual HRESULT put_cf6(SHORT value) = 0;
    virtual HRESULT get_cfx(SHORT* value) = 0;
    virtual HRESULT put_cfx(SHORT value) = 0;

protected:
    ~IConfData() = default;
};
COM_INTERFACE_ID(IConfData, "B1DA53D4-110E-4F80-A6C9-7209F64BE6E3")

struct IRobJoint : IData {
    // Has the same slot pattern as IExtJoint, so a wrong cast between the two would run and
    // silently use the other object's axes. Go through QueryInterface, which tells them apart by
    // identifier.
    virtual HRESULT get_rax_1(double* value) = 0;
    virtual HRESULT put_rax_1(double value) = 0;
    virtual HRESULT get_rax_2(double* value) = 0;
    virtual HRESULT put_rax_2(double value) = 0;
    virtual HRESULT get_rax_3(double* value) = 0;
    virtual HRESULT put_rax_3(double value) = 0;
    virtual HRESULT get_rax_4(double* value) = 0;
    virtual HRESULT put_rax_4(double value) = 0;
    virtual HRESULT get_rax_5(double* value) = 0;
    virtual HRESULT put_rax_5(double value) = 0;
    virtual HRESULT get_rax_6(double* value) = 0;
    virtual HRESULT put_rax_6(double value) = 0;

protected:
    ~IRobJoint() = default;
};
COM_INTERFACE_ID(IRobJoint, "A0206D5B-18AB-4A61-8273-2C55937B7F62")

struct IExtJoint : IData {
    virtual HRESULT get_eax_a(double* value) = 0;
    virtual HRESULT put_eax_a(double value) = 0;
    virtual HRESULT get_eax_b(double* value) = 0;
    virtual HRESULT put_eax_b(double value) = 0;
    virtual HRESULT get_eax_c(double* value) = 0;
    virtual HRESULT put_eax_c(double value) = 0;
    virtual HRESULT get_eax_d(double* value) = 0;
    virtual HRESULT put_eax_d(double value) = 0;
    virtual HRESULT get_eax_e(double* value) = 0;
    virtual HRESULT put_eax_e(double value) = 0;
    virtual HRESULT get_eax_f(double* value) = 0;
    virtual HRESULT put_eax_f(double value) = 0;

protected:
    ~IExtJoint() = default;
};
COM_INTERFACE_ID(IExtJoint, "461740C0-715F-4923-ADE5-D5B8200C6B7E")

struct IJointTarget : IData {
    virtual HRESULT robax(IRobJoint** ppRobJoint) = 0;
    virtual HRESULT extax(IExtJoint** ppExtJoint) = 0;

protected:
    ~IJointTarget() = default;
};
COM_INTERFACE_ID(IJointTarget, "308F68D8-7C48-48B1-B2CD-C6CAFA907A5D")

struct IRobTarget : IData {
    // Begins with the same two methods as IPose but does not derive from it, so a target cannot be
    // passed as a pose; its parts have to be fetched one by one.
    virtual HRESULT trans(IPos** ppPos) = 0;
    virtual HRESULT rot(IOrient** ppOrient) = 0;
    virtual HRESULT robconf(IConfData** ppConfData) = 0;
    virtual HRESULT extax(IExtJoint** ppExtJoint) = 0;

protected:
    ~IRobTarget() = default;
};
COM_INTERFACE_ID(IRobTarget, "35C8DED4-CD37-45B2-9FE8-BB7C8075CC7B")

struct IToolData : IData {
    // Plain values have a get and put, while nested data is reached step by step: tload gives an
    // ILoadData, whose cog gives an IPos.
    virtual HRESULT get_robhold(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_robhold(VARIANT_BOOL value) = 0;
    virtual HRESULT tframe(IPose** ppPose) = 0;
    virtual HRESULT tload(ILoadData** ppLoadData) = 0;

protected:
    ~IToolData() = default;
};
COM_INTERFACE_ID(IToolData, "D3F89E79-F778-4946-A8D7-12269BF226BE")

struct IWObjData : IData {
    virtual HRESULT get_robhold(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_robhold(VARIANT_BOOL value) = 0;
    virtual HRESULT get_ufprog(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_ufprog(VARIANT_BOOL value) = 0;
    // The one text field among the flags and frames here; the caller frees the string it receives.
    virtual HRESULT get_ufmec(BSTR* value) = 0;
    virtual HRESULT put_ufmec(const BSTR& value) = 0;
    virtual HRESULT uframe(IPose** ppPose) = 0;
    virtual HRESULT oframe(IPose** ppPose) = 0;

protected:
    ~IWObjData() = default;
};
COM_INTERFACE_ID(IWObjData, "F754293F-6A16-4CE1-962F-FFFD607C6B9B")

struct ILoadData : IData {
    virtual HRESULT get_mass(double* value) = 0;
    virtual HRESULT put_mass(double value) = 0;
    virtual HRESULT cog(IPos** ppPos) = 0;
    virtual HRESULT aom(IOrient** ppOrient) = 0;
    virtual HRESULT get_ix(double* value) = 0;
    virtual HRESULT put_ix(double value) = 0;
    virtual HRESULT get_iy(double* value) = 0;
    virtual HRESULT put_iy(double value) = 0;
    virtual HRESULT get_iz(double* value) = 0;
    virtual HRESULT put_iz(double value) = 0;

protected:
    ~ILoadData() = default;
};
COM_INTERFACE_ID(ILoadData, "0061A5FF-27ED-4327-AC27-2DE11DAE38B3")

struct ISpeedData : IData {
    virtual HRESULT get_v_tcp(double* value) = 0;
    virtual HRESULT put_v_tcp(double value) = 0;
    virtual HRESULT get_v_ori(double* value) = 0;
    virtual HRESULT put_v_ori(double value) = 0;
    virtual HRESULT get_v_leax(double* value) = 0;
    virtual HRESULT put_v_leax(double value) = 0;
    virtual HRESULT get_v_reax(double* value) = 0;
    virtual HRESULT put_v_reax(double value) = 0;

protected:
    ~ISpeedData() = default;
};
COM_INTERFACE_ID(ISpeedData, "7BA8AFD1-F030-4F67-B0F9-B256AE88ED05")

struct IZoneData : IData {
    // CZoneData overrides these methods. The override keyword there catches a changed signature
    // but not a changed order, which would compile and break clients built earlier.
    virtual HRESULT get_finep(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_finep(VARIANT_BOOL value) = 0;
    virtual HRESULT get_pzone_tcp(double* value) = 0;
    virtual HRESULT put_pzone_tcp(double value) = 0;
    virtual HRESULT get_pzone_ori(double* value) = 0;
    virtual HRESULT put_pzone_ori(double value) = 0;
    virtual HRESULT get_pzone_eax(double* value) = 0;
    virtual HRESULT put_pzone_eax(double value) = 0;
    virtual HRESULT get_zone_ori(double* value) = 0;
    virtual HRESULT put_zone_ori(double value) = 0;
    virtual HRESULT get_zone_leax(double* value) = 0;
    virtual HRESULT put_zone_leax(double value) = 0;
    virtual HRESULT get_zone_reax(double* value) = 0;
    virtual HRESULT put_zone_reax(double value) = 0;

protected:
    ~IZoneData() = default;
};
COM_INTERFACE_ID(IZoneData, "1EF10C67-3984-4E75-B8EE-C4067232EF9A")

// The model's own instructions.
struct IMoveL : IMovement {
    // The zone is reachable twice on a move: get_Zone here and GetZone inherited from IMovement.
    // An implementation has to keep the two in agreement.
    virtual HRESULT get_ToPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_ToPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_Speed(ISpeedData** ppValue) = 0;
    virtual HRESULT put_Speed(ISpeedData* pValue) = 0;
    virtual HRESULT get_Zone(IZoneData** ppValue) = 0;
    virtual HRESULT put_Zone(IZoneData* pValue) = 0;
    virtual HRESULT get_Conc(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Conc(VARIANT_BOOL value) = 0;
    virtual HRESULT get_HasV(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasV(VARIANT_BOOL value) = 0;
    virtual HRESULT get_V(double* value) = 0;
    virtual HRESULT put_V(double value) = 0;
    virtual HRESULT get_HasT(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasT(VARIANT_BOOL value) = 0;
    virtual HRESULT get_T(double* value) = 0;
    virtual HRESULT put_T(double value) = 0;
    virtual HRESULT get_HasZ(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasZ(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Z(double* value) = 0;
    virtual HRESULT put_Z(double value) = 0;
    // Unlike HasV, HasT and HasZ, this flag has no put, so a client cannot switch it directly;
    // put_WObj is the only member here that writes the work object.
    virtual HRESULT get_HasWObj(VARIANT_BOOL* value) = 0;
    virtual HRESULT get_WObj(IWObjData** ppValue) = 0;
    virtual HRESULT put_WObj(IWObjData* pValue) = 0;

protected:
    ~IMoveL() = default;
};
COM_INTERFACE_ID(IMoveL, "2816D9FB-5E40-41B1-8C31-FEBE67DBE297")

// The same members as IMoveL, under its own identifier.
struct IMoveJ : IMovement {
    // Repeats the members instead of deriving from IMoveL, so a MoveJ does not pass for a MoveL.
    // The dispatch numbers are shared by alias, and a member added to one interface has to be
    // added to the other.
    virtual HRESULT get_ToPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_ToPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_Speed(ISpeedData** ppValue) = 0;
    virtual HRESULT put_Speed(ISpeedData* pValue) = 0;
    virtual HRESULT get_Zone(IZoneData** ppValue) = 0;
    virtual HRESULT put_Zone(IZoneData* pValue) = 0;
    virtual HRESULT get_Conc(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Conc(VARIANT_BOOL value) = 0;
    virtual HRESULT get_HasV(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasV(VARIANT_BOOL value) = 0;
    virtual HRESULT get_V(double* value) = 0;
    virtual HRESULT put_V(double value) = 0;
    virtual HRESULT get_HasT(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasT(VARIANT_BOOL value) = 0;
    virtual HRESULT get_T(double* value) = 0;
    virtual HRESULT put_T(double value) = 0;
    virtual HRESULT get_HasZ(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasZ(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Z(double* value) = 0;
    virtual HRESULT put_Z(double value) = 0;
    virtual HRESULT get_HasWObj(VARIANT_BOOL* value) = 0;
    virtual HRESULT get_WObj(IWObjData** ppValue) = 0;
    virtual HRESULT put_WObj(IWObjData* pValue) = 0;

protected:
    ~IMoveJ() = default;
};
COM_INTERFACE_ID(IMoveJ, "DD57FE5F-5BD5-4321-95F5-47D1E8E4F752")

struct IMoveC : IMovement {
    // CirPoint occupies the first two slots after IMovement, so the members that look the same as
    // in IMoveL lie two slots further on.
    virtual HRESULT get_CirPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_CirPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_ToPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_ToPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_Speed(ISpeedData** ppValue) = 0;
    virtual HRESULT put_Speed(ISpeedData* pValue) = 0;
    virtual HRESULT get_Zone(IZoneData** ppValue) = 0;
    virtual HRESULT put_Zone(IZoneData* pValue) = 0;
    virtual HRESULT get_Conc(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Conc(VARIANT_BOOL value) = 0;
    virtual HRESULT get_HasV(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasV(VARIANT_BOOL value) = 0;
    virtual HRESULT get_V(double* value) = 0;
    virtual HRESULT put_V(double value) = 0;
    virtual HRESULT get_HasT(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasT(VARIANT_BOOL value) = 0;
    virtual HRESULT get_T(double* value) = 0;
    virtual HRESULT put_T(double value) = 0;
    virtual HRESULT get_HasZ(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasZ(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Z(double* value) = 0;
    virtual HRESULT put_Z(double value) = 0;
    virtual HRESULT get_HasWObj(VARIANT_BOOL* value) = 0;
    virtual HRESULT get_WObj(IWObjData** ppValue) = 0;
    virtual HRESULT put_WObj(IWObjData* pValue) = 0;

protected:
    ~IMoveC() = default;
};
COM_INTERFACE_ID(IMoveC, "42D26ABA-72AA-4DAA-BDE0-3C97B63C4656")

// MoveAbsJ is an instruction but no movement.
struct IMoveAbsJ : IInstruction {
    // The goal is an IJointTarget and not an IRobTarget. Code that visits moves through IMovement
    // does not reach this instruction and has to ask for IMoveAbsJ as well.
    virtual HRESULT get_ToJointPos(IJointTarget** ppValue) = 0;
    virtual HRESULT put_ToJointPos(IJointTarget* pValue) = 0;
    virtual HRESULT get_Speed(ISpeedData** ppValue) = 0;
    virtual HRESULT put_Speed(ISpeedData* pValue) = 0;
    virtual HRESULT get_Zone(IZoneData** ppValue) = 0;
    virtual HRESULT put_Zone(IZoneData* pValue) = 0;
    virtual HRESULT get_Tool(IToolData** ppValue) = 0;
    virtual HRESULT put_Tool(IToolData* pValue) = 0;
    virtual HRESULT get_Conc(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Conc(VARIANT_BOOL value) = 0;
    virtual HRESULT get_NoEOffs(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_NoEOffs(VARIANT_BOOL value) = 0;
    virtual HRESULT get_HasV(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasV(VARIANT_BOOL value) = 0;
    virtual HRESULT get_V(double* value) = 0;
    virtual HRESULT put_V(double value) = 0;
    virtual HRESULT get_HasT(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasT(VARIANT_BOOL value) = 0;
    virtual HRESULT get_T(double* value) = 0;
    virtual HRESULT put_T(double value) = 0;
    virtual HRESULT get_HasZ(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_HasZ(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Z(double* value) = 0;
    virtual HRESULT put_Z(double value) = 0;
    virtual HRESULT get_HasWObj(VARIANT_BOOL* value) = 0;
    virtual HRESULT get_WObj(IWObjData** ppValue) = 0;
    virtual HRESULT put_WObj(IWObjData* pValue) = 0;

protected:
    ~IMoveAbsJ() = default;
};
COM_INTERFACE_ID(IMoveAbsJ, "FCDE56D3-F07D-11D5-AA78-00010385FA12")

struct ITriggL : IMovement {
    virtual HRESULT get_ToPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_ToPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_Speed(ISpeedData** ppValue) = 0;
    virtual HRESULT put_Speed(ISpeedData* pValue) = 0;
    // Text, where the other arguments around it are data interfaces; no interface in this header
    // describes a trigger.
    virtual HRESULT get_Trigg_1(BSTR* value) = 0;
    virtual HRESULT put_Trigg_1(const BSTR& value) = 0;
    virtual HRESULT get_Zone(IZoneData** ppValue) = 0;
    virtual HRESULT put_Zone(IZoneData* pValue) = 0;
    virtual HRESULT get_Conc(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Conc(VARIANT_BOOL value) = 0;

protected:
    ~ITriggL() = default;
};
COM_INTERFACE_ID(ITriggL, "610DC269-041E-11D6-AA85-00010385FA12")

// The same members as ITriggL, under its own identifier.
struct ITriggJ : IMovement {
    // ITriggJ shares its numbers with ITriggL by alias, so both interfaces have to change
    // together.
    virtual HRESULT get_ToPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_ToPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_Speed(ISpeedData** ppValue) = 0;
    virtual HRESULT put_Speed(ISpeedData* pValue) = 0;
    virtual HRESULT get_Trigg_1(BSTR* value) = 0;
    virtual HRESULT put_Trigg_1(const BSTR& value) = 0;
    virtual HRESULT get_Zone(IZoneData** ppValue) = 0;
    virtual HRESULT put_Zone(IZoneData* pValue) = 0;
    virtual HRESULT get_Conc(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Conc(VARIANT_BOOL value) = 0;

protected:
    ~ITriggJ() = default;
};
COM_INTERFACE_ID(ITriggJ, "02AEDBC3-F30B-4725-B495-F98D96BC7D62")

struct ITriggC : IMovement {
    // Carries both additions at once: CirPoint in front, as in IMoveC, and Trigg_1 before Zone, as
    // in ITriggL.
    virtual HRESULT get_CirPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_CirPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_ToPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_ToPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_Speed(ISpeedData** ppValue) = 0;
    virtual HRESULT put_Speed(ISpeedData* pValue) = 0;
    virtual HRESULT get_Trigg_1(BSTR* value) = 0;
    virtual HRESULT put_Trigg_1(const BSTR& value) = 0;
    virtual HRESULT get_Zone(IZoneData** ppValue) = 0;
    virtual HRESULT put_Zone(IZoneData* pValue) = 0;
    virtual HRESULT get_Conc(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Conc(VARIANT_BOOL value) = 0;

protected:
    ~ITriggC() = default;
};
COM_INTERFACE_ID(ITriggC, "9001DF90-90E0-4FC7-8030-75D750AA4CFB")

struct IAccSet : IInstruction {
    virtual HRESULT get_Acc(double* value) = 0;
    virtual HRESULT put_Acc(double value) = 0;
    virtual HRESULT get_Ramp(double* value) = 0;
    virtual HRESULT put_Ramp(double value) = 0;

protected:
    ~IAccSet() = default;
};
COM_INTERFACE_ID(IAccSet, "2BAE06F5-A39A-4164-B6CB-4A87184095EF")

struct IVelSet : IInstruction {
    virtual HRESULT get_Override(double* value) = 0;
    virtual HRESULT put_Override(double value) = 0;
    virtual HRESULT get_Max(double* value) = 0;
    virtual HRESULT put_Max(double value) = 0;

protected:
    ~IVelSet() = default;
};
COM_INTERFACE_ID(IVelSet, "7EC27AF4-5F3B-4AF3-A831-71CD18BBAAAA")

struct IConfJ : IInstruction {
    // Declared as a LONG, so late-bound callers see VT_I4 and not VT_BOOL as they do for switches
    // such as Conc.
    virtual HRESULT get_ConfigurationMonitor(LONG* value) = 0;
    virtual HRESULT put_ConfigurationMonitor(LONG value) = 0;

protected:
    ~IConfJ() = default;
};
COM_INTERFACE_ID(IConfJ, "610DC267-041E-11D6-AA85-00010385FA12")

struct IConfL : IInstruction {
    virtual HRESULT get_ConfigurationMonitor(LONG* value) = 0;
    virtual HRESULT put_ConfigurationMonitor(LONG value) = 0;

protected:
    ~IConfL() = default;
};
COM_INTERFACE_ID(IConfL, "610DC265-041E-11D6-AA85-00010385FA12")

struct ISingArea : IInstruction {
    // Two separate properties, so the interface itself does not tie one value to the other.
    virtual HRESULT get_IsOff(LONG* value) = 0;
    virtual HRESULT put_IsOff(LONG value) = 0;
    virtual HRESULT get_IsWrist(LONG* value) = 0;
    virtual HRESULT put_IsWrist(LONG value) = 0;

protected:
    ~ISingArea() = default;
};
COM_INTERFACE_ID(ISingArea, "4E7998B0-24FB-4467-AA2C-EBFB739567DE")

struct IWaitTime : IInstruction {
    virtual HRESULT get_Time(double* value) = 0;
    virtual HRESULT put_Time(double value) = 0;
    virtual HRESULT get_InPos(LONG* value) = 0;
    virtual HRESULT put_InPos(LONG value) = 0;

protected:
    ~IWaitTime() = default;
};
COM_INTERFACE_ID(IWaitTime, "5E91D90D-A49F-4110-9428-AC8F8B43A308")

struct IWaitWObj : IInstruction {
    // These first two methods match IDropWObj exactly, which lets CWorkObjectInstruction override
    // them once for both interfaces.
    virtual HRESULT get_WObj(IWObjData** ppValue) = 0;
    virtual HRESULT put_WObj(IWObjData* pValue) = 0;
    // A LONG with a put, unlike HasWObj of the moves, which is a VARIANT_BOOL and can only be
    // read.
    virtual HRESULT get_HasRelDist(LONG* value) = 0;
    virtual HRESULT put_HasRelDist(LONG value) = 0;
    virtual HRESULT get_RelDist(double* value) = 0;
    virtual HRESULT put_RelDist(double value) = 0;

protected:
    ~IWaitWObj() = default;
};
COM_INTERFACE_ID(IWaitWObj, "319C9A97-0D4F-4925-8BEB-A505DE84D50A")

struct IDropWObj : IInstruction {
    // An interface of its own and not a base of IWaitWObj, so asking a WaitWObj for IDropWObj is
    // not answered by inheritance.
    virtual HRESULT get_WObj(IWObjData** ppValue) = 0;
    virtual HRESULT put_WObj(IWObjData* pValue) = 0;

protected:
    ~IDropWObj() = default;
};
COM_INTERFACE_ID(IDropWObj, "C41C68E9-8758-48DA-8615-722BE6759481")

// Classes; each is registered as "TorvoLomar.<Class>" and "TorvoLomar.<Class>.1".
inline constexpr CLSID CLSID_Program = com::guid("EFEE5712-D5EB-410F-B5F9-9CA24D551223");
// A class identifier names what is created and an interface identifier what is asked of it. A
// client passes CLSID_Module together with the identifier of IModule, and the two values differ.
inline constexpr CLSID CLSID_Module = com::guid("907F25CB-AC07-46F1-BA27-CBBC351E67A4");
inline constexpr CLSID CLSID_ModuleCollection = com::guid("DB660861-B57B-48C5-AB5C-D16F14312505");
inline constexpr CLSID CLSID_ToolData = com::guid("8B1E251E-403D-4FEC-B4B3-A3F5A7F87904");
inline constexpr CLSID CLSID_DataCollection = com::guid("A243B24C-8EC2-4D9C-8CD0-B14827C40BF6");
inline constexpr CLSID CLSID_Pos = com::guid("55D1DC42-BDC2-40F1-BEBB-37C827D180E6");
inline constexpr CLSID CLSID_Orient = com::guid("5E3D69E1-940A-42E3-97C2-E6395C463823");
inline constexpr CLSID CLSID_Pose = com::guid("A1F7444F-1ABE-4526-AA8D-5833EF0A2983");
inline constexpr CLSID CLSID_LoadData = com::guid("02748162-30A4-4A84-B528-5014E451F9BD");
inline constexpr CLSID CLSID_SpeedData = com::guid("B3FC4807-F0FB-4E19-9E99-4098D41CB46A");
inline constexpr CLSID CLSID_WObjData = com::guid("C895EBA9-E890-47D7-9E1A-B1D710E3FC1D");
inline constexpr CLSID CLSID_JointTarget = com::guid("55D21366-1ABC-48D6-A064-D6F35D9A1138");
inline constexpr CLSID CLSID_RobJoint = com::guid("711D83EC-45A8-4B64-B35C-B900731690D8");
inline constexpr CLSID CLSID_ExtJoint = com::guid("88888BB5-F84F-44C9-9F22-25AB4EE87303");
inline constexpr CLSID CLSID_RobTarget = com::guid("00C93D94-1C22-4523-84B0-F630BF6B388F");
inline constexpr CLSID CLSID_ConfData = com::guid("A37391E7-A00C-4BFA-88E0-CA290C36618A");
inline constexpr CLSID CLSID_ZoneData = com::guid("4479960A-01E5-44F3-942D-D959F8F277FA");
inline constexpr CLSID CLSID_Routine = com::guid("9CE076B2-5216-4624-93AB-83240A9145F0");
inline constexpr CLSID CLSID_RoutineCollection = com::guid("D85DF829-ED26-427E-AE2B-0C289B3C6F8F");
inline constexpr CLSID CLSID_MoveL = com::guid("B594B455-79C7-4D21-AFF5-1FBF09A11BB2");
inline constexpr CLSID CLSID_MoveJ = com::guid("9CA712F1-B62E-4626-B74F-81C4F6E3C5E7");
inline constexpr CLSID CLSID_InstructionCollection = com::guid("4FF66750-25FA-411B-9077-A70F1B70A2CF");
// Differs from the identifier of IMoveAbsJ in a single digit, as do ConfL, ConfJ and TriggL below
// from theirs. Check the whole value when copying one of them.
inline constexpr CLSID CLSID_MoveAbsJ = com::guid("FCDE56D4-F07D-11D5-AA78-00010385FA12");
inline constexpr CLSID CLSID_ConfL = com::guid("610DC266-041E-11D6-AA85-00010385FA12");
inline constexpr CLSID CLSID_ConfJ = com::guid("610DC268-041E-11D6-AA85-00010385FA12");
inline constexpr CLSID CLSID_TriggL = com::guid("610DC26A-041E-11D6-AA85-00010385FA12");
inline constexpr CLSID CLSID_AccSet = com::guid("5358C010-321E-4257-AFD3-5B483CD4979D");
inline constexpr CLSID CLSID_VelSet = com::guid("99A828CC-7675-4D6B-A5B5-EC8F640FD9AD");
inline constexpr CLSID CLSID_WaitTime = com::guid("606C1543-1B2E-417D-AC96-7513BFF646D3");
inline constexpr CLSID CLSID_WaitWObj = com::guid("D28FC709-24BE-4693-8EB2-6B5259A5C335");
inline constexpr CLSID CLSID_DropWObj = com::guid("EB529884-63AE-4E58-A457-848A3EBAF171");
inline constexpr CLSID CLSID_SingArea = com::guid("3FCFCF1A-9FA9-4D54-B29B-5A20A51C815E");
inline constexpr CLSID CLSID_TriggJ = com::guid("8752A291-D447-4930-A461-D2B11BFFFE03");
inline constexpr CLSID CLSID_TriggC = com::guid("6B0F7DF0-4AA3-48BF-B6EF-0A46DE9BA0B7");
inline constexpr CLSID CLSID_MoveC = com::guid("446238D1-21C7-40B0-8916-4FB4A8FA08B5");
// By the registration pattern above, this class is found as TorvoLomar.DataArray and
// TorvoLomar.DataArray.1.
inline constexpr CLSID CLSID_DataArray = com::guid("3D3C84D1-04CE-4632-AE99-48EB8F696D51");

} // namespace TORVOLOMARLib
