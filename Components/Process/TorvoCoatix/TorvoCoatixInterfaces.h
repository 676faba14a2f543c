/*
 * Gives clients abstract interfaces for editing paint events, brush data and the paint
 * instructions without knowing the classes behind them. A client creates an object by its class
 * identifier, asks it for an interface by the identifier bound with COM_INTERFACE_ID, and gets an
 * HRESULT from each member, with results passed through out pointers. Events of an instruction are
 * reached by number: AddEvent hands one out, Event turns it into an IEventData, and DeleteEvent
 * takes it back. Late-bound callers use the dispatch numbers instead of the member order.
 */
#pragma once
// The contract of the paint process plug-in server TorvoCoatix (its type library TORVOCOATIXLib): the
// paint instruction and paint data interfaces in compiled member order, their dispatch identifiers and
// the class identifiers. The items answer the program object model's IItem, IData, IInstruction and
// IMovement as well.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

namespace TORVOCOATIXLib {

inline constexpr GUID LIBID_TORVOCOATIXLib = com::guid("5F9635AD-8302-477B-BF2F-C272D38907BC");
// The library identifier as text, as the server's class table takes it; it must stay equal to the
// GUID above.
inline constexpr char16_t typeLibraryText[] = u"{5F9635AD-8302-477B-BF2F-C272D38907BC}";
inline constexpr char16_t serverName[] = u"TorvoCoatix";

// The axis crosses the interface as a bare SHORT, so these numbers are part of the contract and
// must keep their meaning. The underlying type matches get_event_axis and put_event_axis.
enum enumEventAxis : SHORT {
    eventAxisX = 0,
    eventAxisY = 1,
    eventAxisZ = 2,
    eventAxisConveyor = 3,
};

namespace dispid {
namespace IEventData {
// Callers may hold on to dispatch numbers, so a number once given has to stay with its member. The
// namespaces bear the interfaces' own names, which works because they are nested in dispid.
inline constexpr DISPID event_axis = 1, event_pos = 2, brush_no = 3;
}
namespace IBrushData {
inline constexpr DISPID Channels = 1, paint = 2, atom_air = 3, fan_air = 4, voltage = 5, rotation = 6;
}
namespace IPaintL {
// These numbers do not follow the declaration order: Event is 7 here but the tenth function
// declared in IPaintL, since a getter and its setter share one number.
inline constexpr DISPID ToPoint = 1, Speed = 2, Zone = 3, Tool = 4, HasWObj = 5, WObj = 6, Event = 7, HasT = 8,
                        T = 9, AddEvent = 10, DeleteEvent = 11;
}
namespace ISetBrush {
// Each option takes three numbers in a row, as HasX 2, X 3 and DeleteX 4. X serves both get_X and
// put_X; the kind of call tells them apart.
inline constexpr DISPID Brush = 1, HasX = 2, X = 3, DeleteX = 4, HasY = 5, Y = 6, DeleteY = 7, HasZ = 8, Z = 9,
                        DeleteZ = 10, HasCNV = 11, CNV = 12, DeleteCNV = 13, HasApp = 14, App = 15, DeleteApp = 16;
}
// DeleteEvent, AddEvent and Event of IPaintC are reached through the interface only.
namespace IPaintC {
// Number 5 is unassigned. Closing the gap would shift HasWObj and the numbers after it for callers
// that hold them.
inline constexpr DISPID CirPoint = 1, ToPoint = 2, Speed = 3, Zone = 4, HasWObj = 6, WObj = 7, HasT = 8, T = 9;
}
namespace IProcessWindow {
inline constexpr DISPID SetInstruction = 1;
}
} // namespace dispid

// One paint event: an axis, a position on it and a brush number. As in the other interfaces here,
// the order of the virtual functions is the binary layout clients call through, so members must
// not be moved, inserted or dropped under the same interface identifier.
struct IEventData : TORVOLOMARLib::IData {
    virtual HRESULT get_event_axis(SHORT* value) = 0;
    virtual HRESULT put_event_axis(SHORT value) = 0;
    virtual HRESULT get_event_pos(double* value) = 0;
    virtual HRESULT put_event_pos(double value) = 0;
    virtual HRESULT get_brush_no(LONG* value) = 0;
    virtual HRESULT put_brush_no(LONG value) = 0;

protected:
    // Protected, so that no one can delete an object through the interface; its lifetime is ruled
    // by AddRef and Release. It is not virtual because a virtual destructor would add entries to
    // the function table.
    ~IEventData() = default;
};
COM_INTERFACE_ID(IEventData, "4E542E82-1B50-431A-A7D2-8ADB9824195F")

struct IBrushData : TORVOLOMARLib::IData {
    // Channels is the one SHORT in this interface; the other five values are doubles.
    virtual HRESULT get_Channels(SHORT* value) = 0;
    virtual HRESULT put_Channels(SHORT value) = 0;
    virtual HRESULT get_paint(double* value) = 0;
    virtual HRESULT put_paint(double value) = 0;
    virtual HRESULT get_atom_air(double* value) = 0;
    virtual HRESULT put_atom_air(double value) = 0;
    virtual HRESULT get_fan_air(double* value) = 0;
    virtual HRESULT put_fan_air(double value) = 0;
    virtual HRESULT get_voltage(double* value) = 0;
    virtual HRESULT put_voltage(double value) = 0;
    virtual HRESULT get_rotation(double* value) = 0;
    virtual HRESULT put_rotation(double value) = 0;

protected:
    ~IBrushData() = default;
};
COM_INTERFACE_ID(IBrushData, "7C66FA5E-6711-4651-BA14-236F766D7F9D")

struct IPaintL : TORVOLOMARLib::IMovement {
    using IRobTarget = TORVOLOMARLib::IRobTarget;
    using ISpeedData = TORVOLOMARLib::ISpeedData;
    using IZoneData = TORVOLOMARLib::IZoneData;
    using IWObjData = TORVOLOMARLib::IWObjData;
    using IToolData = TORVOLOMARLib::IToolData;

    // By COM rules an object handed out through ppValue carries a reference that the caller must
    // release.
    virtual HRESULT get_ToPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_ToPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_Speed(ISpeedData** ppValue) = 0;
    virtual HRESULT put_Speed(ISpeedData* pValue) = 0;
    virtual HRESULT get_Zone(IZoneData** ppValue) = 0;
    virtual HRESULT put_Zone(IZoneData* pValue) = 0;
    // A true VARIANT_BOOL is -1, not 1, so callers should compare with zero. ISetBrush answers its
    // presence flags as LONG instead.
    virtual HRESULT get_HasWObj(VARIANT_BOOL* value) = 0;
    virtual HRESULT get_WObj(IWObjData** ppValue) = 0;
    virtual HRESULT put_WObj(IWObjData* pValue) = 0;
    virtual HRESULT Event(int nEvent, IEventData** ppEvent) = 0;
    virtual HRESULT get_HasT(VARIANT_BOOL* value) = 0;
    virtual HRESULT get_T(double* value) = 0;
    virtual HRESULT put_T(double value) = 0;
    // nEvent is purely an output: it receives the number that Event and DeleteEvent then take.
    virtual HRESULT AddEvent(int* nEvent) = 0;
    virtual HRESULT DeleteEvent(int nEvent) = 0;
    // The same operation as IMovement's Tool getter, at its own place in the type library.
    virtual HRESULT get_PaintTool(IToolData** ppTool) = 0;

protected:
    ~IPaintL() = default;
};
COM_INTERFACE_ID(IPaintL, "DD50EDBB-4697-4493-A63C-CF517E6FD51F")

struct ISetBrush : TORVOLOMARLib::IInstruction {
    // The brush is a SHORT here but a LONG in IEventData, so variables for the two out pointers
    // are not interchangeable.
    virtual HRESULT get_Brush(SHORT* value) = 0;
    virtual HRESULT put_Brush(SHORT value) = 0;
    virtual HRESULT get_HasX(LONG* value) = 0;
    virtual HRESULT get_X(double* value) = 0;
    virtual HRESULT put_X(double value) = 0;
    virtual HRESULT DeleteX() = 0;
    virtual HRESULT get_HasY(LONG* value) = 0;
    virtual HRESULT get_Y(double* value) = 0;
    virtual HRESULT put_Y(double value) = 0;
    virtual HRESULT DeleteY() = 0;
    virtual HRESULT get_HasZ(LONG* value) = 0;
    virtual HRESULT get_Z(double* value) = 0;
    virtual HRESULT put_Z(double value) = 0;
    virtual HRESULT DeleteZ() = 0;
    virtual HRESULT get_HasCNV(LONG* value) = 0;
    virtual HRESULT get_CNV(double* value) = 0;
    virtual HRESULT put_CNV(double value) = 0;
    virtual HRESULT DeleteCNV() = 0;
    virtual HRESULT get_HasApp(LONG* value) = 0;
    virtual HRESULT get_App(SHORT* value) = 0;
    virtual HRESULT put_App(SHORT value) = 0;
    virtual HRESULT DeleteApp() = 0;

protected:
    ~ISetBrush() = default;
};
COM_INTERFACE_ID(ISetBrush, "7AA53D20-1BEF-405B-B5DE-79B69B12DFD5")

struct IPaintC : TORVOLOMARLib::IMovement {
    using IRobTarget = TORVOLOMARLib::IRobTarget;
    using ISpeedData = TORVOLOMARLib::ISpeedData;
    using IZoneData = TORVOLOMARLib::IZoneData;
    using IWObjData = TORVOLOMARLib::IWObjData;
    using IToolData = TORVOLOMARLib::IToolData;

    virtual HRESULT get_CirPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_CirPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_ToPoint(IRobTarget** ppValue) = 0;
    virtual HRESULT put_ToPoint(IRobTarget* pValue) = 0;
    virtual HRESULT get_Speed(ISpeedData** ppValue) = 0;
    virtual HRESULT put_Speed(ISpeedData* pValue) = 0;
    virtual HRESULT get_Zone(IZoneData** ppValue) = 0;
    virtual HRESULT put_Zone(IZoneData* pValue) = 0;
    virtual HRESULT get_HasWObj(VARIANT_BOOL* value) = 0;
    virtual HRESULT get_WObj(IWObjData** ppValue) = 0;
    virtual HRESULT put_WObj(IWObjData* pValue) = 0;
    virtual HRESULT get_HasT(VARIANT_BOOL* value) = 0;
    // IPaintL declares only the getter of this flag, so the presence of T can be set directly for
    // a PaintC alone.
    virtual HRESULT put_HasT(VARIANT_BOOL value) = 0;
    virtual HRESULT get_T(double* value) = 0;
    virtual HRESULT put_T(double value) = 0;
    // DeleteEvent, AddEvent and Event stand in another order and place than in IPaintL. The
    // function tables therefore differ, and a pointer to one interface can never be used as the
    // other.
    virtual HRESULT DeleteEvent(int nEvent) = 0;
    virtual HRESULT AddEvent(int* nEvent) = 0;
    virtual HRESULT Event(int nEvent, IEventData** ppEvent) = 0;
    // The same operation as IMovement's Tool getter, at its own place in the interface.
    virtual HRESULT get_PaintTool(IToolData** ppTool) = 0;

protected:
    ~IPaintC() = default;
};
COM_INTERFACE_ID(IPaintC, "2678FCF0-A73F-4D80-A703-C609425B4D12")

// The process-window control's one member; the dispensing server's control answers the same interface.
struct IProcessWindow : IDispatch {
    // Takes the general instruction type, so the host can pass whatever is selected without asking
    // for its kind first; the paint form is cleared for anything but a PaintL.
    virtual HRESULT SetInstruction(TORVOLOMARLib::IInstruction* instruction) = 0;

protected:
    ~IProcessWindow() = default;
};
COM_INTERFACE_ID(IProcessWindow, "BCDEB7A4-027A-46EA-A664-A282DD8B1E12")

inline constexpr CLSID CLSID_ProcessWindow = com::guid("5ACFEC5F-ABF0-415C-A71D-0383926AF67D");
// The server's class table ties each class identifier to a progId such as TorvoCoatix.PaintL, and
// PaintArguments names TorvoCoatix.EventData by that text. Identifier and progId must go on
// meaning the same class.
inline constexpr CLSID CLSID_PaintL = com::guid("9F9D8057-08ED-4A57-B371-3A8C962E73C8");
inline constexpr CLSID CLSID_EventData = com::guid("70CCF25D-7967-4D04-8684-B76D06B3A751");
inline constexpr CLSID CLSID_BrushData = com::guid("E81946A6-C64C-4a18-9110-9FCFAB0C519E");
inline constexpr CLSID CLSID_PaintC = com::guid("87395640-6DAD-4fdd-B6CA-D00ACD5C61C9");
inline constexpr CLSID CLSID_SetBrush = com::guid("93D513F3-DB6A-427b-8615-EEA2E6F68F00");

} // namespace TORVOCOATIXLib
