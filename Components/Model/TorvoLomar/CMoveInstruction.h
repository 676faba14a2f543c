/*
 * Turns one move line into typed fields and back again. Parse takes the argument texts and
 * switches already split from the line, and the table from arguments() decides which field reads
 * which text; WriteLine walks the same table, so reading and writing share one order. Each switch
 * is remembered with its slot, the number of positional arguments before it, and switchesOfSlot
 * uses that to put it back in place. Object and number properties change a field through
 * putArgument or putValue, which then call ReportChange. The dispatch table is built at compile
 * time from the linear move's dispids, shifted by the constants of T.
 */
#pragma once
// What the linear, joint and circular moves share: the to-point, speed, zone, tool and work-object arguments,
// the switches \Conc, \V, \T, \Z and \WObj, their parse and the line writer. T is the move class (naming
// `instructionName`, `movementType`, `circular` and `triggered`), Interface its own interface (IMoveL, IMoveJ,
// IMoveC, ITriggL, ITriggJ or ITriggC). A circular move has a circle point before its to-point, and its own
// dispids one higher. A trigger move has a trigger argument, kept as text, between speed and zone (its zone and
// later dispids one higher again) and no \V, \T or \Z: there \T1 to \T6 name further triggers, so \V, \T and
// \Z are switches of other names.
//
// Unlike the original, a rewritten line keeps what the model does not hold: switches of other names
// (\Corr, \ID) and the comment after ";" are written back where they stood, and a switch value is written
// as it was read (\V:=vfast) until its property is put.

#include "Shared/ObjectModel/CInstruction.h"
#include "Shared/ObjectModel/DataArgument.h"
#include "Shared/ObjectModel/ItemName.h"
#include "Shared/ObjectModel/ValueText.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace torvolomar {

// T is still incomplete while this base class is instantiated, so its constants can be used inside
// member functions but not in the class's own declarations, such as an array size.
template <typename T, typename Interface>
class CMoveInstruction : public kvshared::CInstruction<T, Interface> {
public:
    using IItem = TORVOLOMARLib::IItem;
    using IRobTarget = TORVOLOMARLib::IRobTarget;
    using ISpeedData = TORVOLOMARLib::ISpeedData;
    using IZoneData = TORVOLOMARLib::IZoneData;
    using IToolData = TORVOLOMARLib::IToolData;
    using IWObjData = TORVOLOMARLib::IWObjData;

    // A line that does not fit is an answer and not an error: the method returns S_OK and leaves
    // parseNotOk, so callers must look at nParseResult. A failure after Clean leaves the fields
    // read up to then filled in.
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override
    {
        if (!nParseResult)
            return E_POINTER;
        *nParseResult = TORVOLOMARLib::parseNotOk;
        kvshared::SplitArguments split;
        // There must be exactly as many texts as the table has rows: four for MoveL (to-point,
        // speed, zone, tool), five for MoveC with its circle point. This comes before Clean, so a
        // line of the wrong length does not empty the fields, and it lets the loop below index
        // both lists alike.
        if (!this->SplitInstructionArguments(strLine.view(), &split) || split.lastWordUnclosed ||
            this->m_lstArguments.size() != arguments().size())
            return S_OK;
        Clean();
        IItem* self = this->selfItem();
        for (std::size_t i = 0; i < arguments().size(); ++i) {
            const Argument& argument = arguments()[i];
            const std::u16string& text = this->m_lstArguments[i];
            // An empty text fails the line in every position, the trigger's included, although a
            // trigger text is otherwise stored unexamined.
            if (text.empty())
                return S_OK;
            if (!argument.field)
                m_strTrigg_1 = text;
            else if (!(this->*argument.field).Parse(text, argument.progId, self))
                return S_OK;
        }
        // The three lists run in parallel: entry i of each belongs to the same switch. A switch is
        // recorded only after readSwitch accepts it, and names it does not know are accepted, so
        // m_switchesAsRead also holds the ones WriteLine must copy back.
        for (std::size_t i = 0; i < split.switches.size(); ++i) {
            if (!readSwitch(split.switches[i], split.switchValues[i]))
                return S_OK;
            m_switchesAsRead.push_back({split.switchSlots[i], split.switches[i], split.switchValues[i]});
        }
        const std::u16string_view line = strLine.view();
        // The length is tested first because a line may stop without a semicolon; it still parses,
        // with an empty comment. For "tool0; go home" the text kept is " go home", its leading
        // space included.
        if (split.end < line.size() && line[split.end] == u';')
            m_strComment = std::u16string(line.substr(split.end + 1));
        *nParseResult = TORVOLOMARLib::parseOk;
        return S_OK;
    }

    // Empties the arguments and switches; Conc and the trigger text keep their values.
    HRESULT Clean() override
    {
        m_CirPoint.Clear();
        m_ToPoint.Clear();
        m_Speed.Clear();
        m_Zone.Clear();
        m_Tool.Clear();
        m_WObj.Clear();
        m_V = m_T = m_Z = 0.0;
        m_bHasV = m_bHasT = m_bHasZ = 0;
        // These go together with the numbers: a read text left over here would be written in place
        // of the value of the next line.
        m_VAsRead.reset();
        m_TAsRead.reset();
        m_ZAsRead.reset();
        m_switchesAsRead.clear();
        m_strComment.clear();
        return S_OK;
    }

    HRESULT InstructionName(BSTR* strInstruction) override
    {
        if (!strInstruction)
            return E_POINTER;
        *strInstruction = BSTR(T::instructionName);
        return S_OK;
    }

    // Nothing lies below a move; the answer is no item rather than an unwritten pointer.
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        if (!ppItem)
            return E_POINTER;
        *ppItem = nullptr;
        return S_OK;
    }
    // Only MoveL writes its line: a change made through another move's properties does not reach the text.
    HRESULT GetAsLine(BSTR* strLine) override { return strLine ? E_NOTIMPL : E_POINTER; }

    // Matches the indices of get_Movement: a circular move has 0 for the circle point and 1 for
    // the to-point.
    HRESULT get_SubMovements(LONG* nCount) override { return this->GetField(LONG{T::circular ? 2 : 1}, nCount); }
    HRESULT get_MovementType(LONG* nType) override { return this->GetField(T::movementType, nType); }
    HRESULT get_Tool(IToolData** ppTool) override { return getArgument(m_Tool, u"tooldata", ppTool); }
    HRESULT put_Tool(IToolData* pTool) override { return putArgument(m_Tool, u"tooldata", pTool); }
    HRESULT GetZone(IZoneData** ppZone) override { return get_Zone(ppZone); }
    HRESULT GetSpeed(ISpeedData** ppSpeed) override { return get_Speed(ppSpeed); }
    HRESULT GetWObj(IWObjData** ppWObj) override { return get_WObj(ppWObj); }
    // Every index other than a circular move's 0 gives the to-point, so none is turned down as out
    // of range. For MoveC 0 and 1 differ, while for MoveL both give the to-point.
    HRESULT get_Movement(int nMovement, IRobTarget** ppTarget) override
    {
        return isCirclePoint(nMovement) ? get_CirPoint(ppTarget) : get_ToPoint(ppTarget);
    }
    HRESULT put_Movement(int nMovement, IRobTarget* pTarget) override
    {
        return isCirclePoint(nMovement) ? put_CirPoint(pTarget) : put_ToPoint(pTarget);
    }

    HRESULT get_ToPoint(IRobTarget** ppValue) override { return getArgument(m_ToPoint, u"robtarget", ppValue); }
    HRESULT put_ToPoint(IRobTarget* pValue) override { return putArgument(m_ToPoint, u"robtarget", pValue); }
    HRESULT get_Speed(ISpeedData** ppValue) override { return getArgument(m_Speed, u"speeddata", ppValue); }
    HRESULT put_Speed(ISpeedData* pValue) override { return putArgument(m_Speed, u"speeddata", pValue); }
    HRESULT get_Zone(IZoneData** ppValue) override { return getArgument(m_Zone, u"zonedata", ppValue); }
    HRESULT put_Zone(IZoneData* pValue) override { return putArgument(m_Zone, u"zonedata", pValue); }
    HRESULT get_Conc(VARIANT_BOOL* value) override { return this->GetFlag(m_bConc, value); }
    HRESULT put_Conc(VARIANT_BOOL value) override { return this->PutFlag(m_bConc, value); }
    // Not marked override: only the circular moves' interfaces have these.
    HRESULT get_CirPoint(IRobTarget** ppValue) { return getArgument(m_CirPoint, u"robtarget", ppValue); }
    HRESULT put_CirPoint(IRobTarget* pValue) { return putArgument(m_CirPoint, u"robtarget", pValue); }
    // Not marked override: the trigger moves' interfaces lack these, so for them they are plain members that
    // nothing calls.
    HRESULT get_HasV(VARIANT_BOOL* value) { return this->GetFlag(m_bHasV, value); }
    // PutFlag is given the flag alone. While the flag is clear, knownSwitch leaves the switch out
    // of the line, even if a value and its read text are still held.
    HRESULT put_HasV(VARIANT_BOOL value) { return this->PutFlag(m_bHasV, value); }
    HRESULT get_V(double* value) { return this->GetField(m_V, value); }
    HRESULT put_V(double value) { return putValue(m_V, m_bHasV, m_VAsRead, value); }
    HRESULT get_HasT(VARIANT_BOOL* value) { return this->GetFlag(m_bHasT, value); }
    HRESULT put_HasT(VARIANT_BOOL value) { return this->PutFlag(m_bHasT, value); }
    HRESULT get_T(double* value) { return this->GetField(m_T, value); }
    HRESULT put_T(double value) { return putValue(m_T, m_bHasT, m_TAsRead, value); }
    HRESULT get_HasZ(VARIANT_BOOL* value) { return this->GetFlag(m_bHasZ, value); }
    HRESULT put_HasZ(VARIANT_BOOL value) { return this->PutFlag(m_bHasZ, value); }
    HRESULT get_Z(double* value) { return this->GetField(m_Z, value); }
    HRESULT put_Z(double value) { return putValue(m_Z, m_bHasZ, m_ZAsRead, value); }
    // No flag is stored for \WObj: its presence follows from m_WObj itself, and the dispatch table
    // offers no put for it.
    HRESULT get_HasWObj(VARIANT_BOOL* value)
    {
        return this->GetField(static_cast<VARIANT_BOOL>(m_WObj.IsSet() ? 1 : 0), value);
    }
    HRESULT get_WObj(IWObjData** ppValue) { return getArgument(m_WObj, u"wobjdata", ppValue); }
    HRESULT put_WObj(IWObjData* pValue) { return putArgument(m_WObj, u"wobjdata", pValue); }
    // Only the trigger moves' interfaces have these.
    HRESULT get_Trigg_1(BSTR* value)
    {
        if (!value)
            return E_POINTER;
        *value = BSTR(m_strTrigg_1);
        return S_OK;
    }
    // The trigger text is not looked up and no data object stands for it, so a put reports no change.
    HRESULT put_Trigg_1(const BSTR& value)
    {
        m_strTrigg_1 = std::u16string(value.view());
        return S_OK;
    }

    // The table is static because the span only points at it; an ordinary local would be gone on
    // return. It is built inside a function since addresses such as &T::get_Zone need T to be
    // complete.
    static std::span<const com::DispatchMember<T>> dispatchMembers()
    {
        static constexpr auto members = moveMembers();
        return members;
    }

protected:
    CMoveInstruction() = default;

    // "    <word> [\Conc,]<to-point>,<speed>[\V][\T],<zone>[\Z],<tool>[\WObj];" with the switches of other
    // names and the comment where they were read.
    std::u16string WriteLine() const
    {
        std::u16string line = u"    " + std::u16string(T::instructionName) + u" ";
        // Switches of slot 0 stand before the first argument and need a comma of their own: with
        // \Conc set the line begins "MoveL \Conc,p10", without it "MoveL p10" and no stray comma.
        const std::u16string before = switchesOfSlot(0);
        if (!before.empty())
            line += before + u",";
        for (std::size_t i = 0; i < arguments().size(); ++i) {
            if (i > 0)
                line += u",";
            const Argument& argument = arguments()[i];
            // Argument i is followed by slot i + 1, since that many arguments then stand before
            // the switch. In a MoveL the speed is argument 1, so a \V read after it has slot 2 and
            // is written there again.
            line += (argument.field ? (this->*argument.field).Text() : m_strTrigg_1) + switchesOfSlot(i + 1);
        }
        return line + u";" + m_strComment;
    }

private:
    using DataArgument = kvshared::DataArgument;
    // The kinds the model holds in fields, with "other" for names it only copies back. In a
    // trigger move kindOf never gives v, t or z.
    enum class Switch { conc, v, t, z, wobj, other };

    // The circular moves list their circle point last.
    static constexpr auto moveMembers()
    {
        if constexpr (T::circular) {
            using Member = com::DispatchMember<T>;
            // Both circular interfaces give the circle point the same dispid.
            constexpr DISPID cirPoint = TORVOLOMARLib::dispid::IMoveC::CirPoint;
            static_assert(cirPoint == TORVOLOMARLib::dispid::ITriggC::CirPoint);
            return kvshared::joinMembers(argumentMembers(), std::array{
                Member::template propertyGet<&T::get_CirPoint>(u"CirPoint", cirPoint),
                Member::template propertyPut<&T::put_CirPoint>(u"CirPoint", cirPoint),
                Member::template propertyPutRef<&T::put_CirPoint>(u"CirPoint", cirPoint),
            });
        } else {
            return argumentMembers();
        }
    }

    static constexpr auto argumentMembers()
    {
        using Member = com::DispatchMember<T>;
        namespace linear = TORVOLOMARLib::dispid::IMoveL;
        // The circular move's members follow its circle point, one dispid higher; a trigger move's zone and
        // later members follow its trigger, one higher again.
        constexpr DISPID shift = T::circular ? 1 : 0;
        // For the zone, MoveC adds 1 to the linear dispid, a linear trigger move adds 1 and a
        // circular trigger move adds 2. The comparison leaves out Speed itself, so the speed of a
        // circular trigger move gains only the 1 for the circle point.
        constexpr auto id = [](DISPID linearId) {
            const DISPID trigger = T::triggered && linearId > linear::Speed ? 1 : 0;
            return static_cast<DISPID>(linearId + shift + trigger);
        };
        // Properties that hold objects are listed under both put kinds, because Automation clients
        // may assign an object by PROPERTYPUTREF (Set in VBA) or by PROPERTYPUT; both reach the
        // same method. Conc is a plain value and needs only the put.
        const auto common = kvshared::joinMembers(
            CMoveInstruction::movementMembers(),
            std::array{
                Member::template propertyGet<&T::get_ToPoint>(u"ToPoint", id(linear::ToPoint)),
                Member::template propertyPut<&T::put_ToPoint>(u"ToPoint", id(linear::ToPoint)),
                Member::template propertyPutRef<&T::put_ToPoint>(u"ToPoint", id(linear::ToPoint)),
                Member::template propertyGet<&T::get_Speed>(u"Speed", id(linear::Speed)),
                Member::template propertyPut<&T::put_Speed>(u"Speed", id(linear::Speed)),
                Member::template propertyPutRef<&T::put_Speed>(u"Speed", id(linear::Speed)),
                Member::template propertyGet<&T::get_Zone>(u"Zone", id(linear::Zone)),
                Member::template propertyPut<&T::put_Zone>(u"Zone", id(linear::Zone)),
                Member::template propertyPutRef<&T::put_Zone>(u"Zone", id(linear::Zone)),
                Member::template propertyGet<&T::get_Conc>(u"Conc", id(linear::Conc)),
                Member::template propertyPut<&T::put_Conc>(u"Conc", id(linear::Conc)),
            });
        // A trigger move's table gets Trigg_1 and none of the switch properties below, not even
        // WObj, though a \WObj on its line is still parsed, written by WriteLine and reachable
        // through GetWObj.
        if constexpr (T::triggered) {
            constexpr DISPID trigger = TORVOLOMARLib::dispid::ITriggL::Trigg_1 + shift;
            return kvshared::joinMembers(common, std::array{
                Member::template propertyGet<&T::get_Trigg_1>(u"Trigg_1", trigger),
                Member::template propertyPut<&T::put_Trigg_1>(u"Trigg_1", trigger),
            });
        } else {
            return kvshared::joinMembers(common, std::array{
                Member::template propertyGet<&T::get_HasV>(u"HasV", id(linear::HasV)),
                Member::template propertyPut<&T::put_HasV>(u"HasV", id(linear::HasV)),
                Member::template propertyGet<&T::get_V>(u"V", id(linear::V)),
                Member::template propertyPut<&T::put_V>(u"V", id(linear::V)),
                Member::template propertyGet<&T::get_HasT>(u"HasT", id(linear::HasT)),
                Member::template propertyPut<&T::put_HasT>(u"HasT", id(linear::HasT)),
                Member::template propertyGet<&T::get_T>(u"T", id(linear::T)),
                Member::template propertyPut<&T::put_T>(u"T", id(linear::T)),
                Member::template propertyGet<&T::get_HasZ>(u"HasZ", id(linear::HasZ)),
                Member::template propertyPut<&T::put_HasZ>(u"HasZ", id(linear::HasZ)),
                Member::template propertyGet<&T::get_Z>(u"Z", id(linear::Z)),
                Member::template propertyPut<&T::put_Z>(u"Z", id(linear::Z)),
                Member::template propertyGet<&T::get_HasWObj>(u"HasWObj", id(linear::HasWObj)),
                Member::template propertyGet<&T::get_WObj>(u"WObj", id(linear::WObj)),
                Member::template propertyPut<&T::put_WObj>(u"WObj", id(linear::WObj)),
                Member::template propertyPutRef<&T::put_WObj>(u"WObj", id(linear::WObj)),
            });
        }
    }


    // A null field is the trigger argument, held as text.
    struct Argument {
        // A pointer to member lets one static table serve every object of the class: this->*field
        // picks the field in the current object.
        DataArgument CMoveInstruction::*field;
        // Handed to DataArgument::Parse with the text. The trigger row leaves it null, which is
        // allowed because Parse tests field first and never reads it there.
        const char16_t* progId;
    };
    static std::span<const Argument> arguments()
    {
        // Row order is the order of the arguments on the line, so moving a row changes both what
        // is read and what is written. A circular trigger move has circle point, to-point, speed,
        // trigger, zone, tool. usualSlot repeats some of these positions as plain numbers and must
        // be kept in step. The table is built once, on the first call.
        static const std::vector<Argument> table = [] {
            std::vector<Argument> arguments;
            if (T::circular)
                arguments.push_back({&CMoveInstruction::m_CirPoint, u"TorvoLomar.Robtarget"});
            arguments.push_back({&CMoveInstruction::m_ToPoint, u"TorvoLomar.Robtarget"});
            arguments.push_back({&CMoveInstruction::m_Speed, u"TorvoLomar.SpeedData"});
            if (T::triggered)
                arguments.push_back({nullptr, nullptr});
            arguments.push_back({&CMoveInstruction::m_Zone, u"TorvoLomar.ZoneData"});
            arguments.push_back({&CMoveInstruction::m_Tool, u"TorvoLomar.ToolData"});
            return arguments;
        }();
        return table;
    }
    static bool isCirclePoint(int nMovement) { return T::circular && nMovement == 0; }

    // One switch as it stood on the line: its name without the backslash, and a value that is
    // empty when none was given. When the line is written, value is used only for switches of
    // other names; for known ones the fields decide.
    struct SwitchAsRead {
        std::size_t slot;
        std::u16string name;
        std::u16string value;
    };

    // The order of the tests matters: \Conc and \WObj are recognised for every move, and the check
    // on T::triggered comes before V, T and Z, so that in a trigger move those names pass through
    // as text.
    static Switch kindOf(std::u16string_view name)
    {
        using kvshared::ItemName;
        if (ItemName::equal(name, u"Conc"))
            return Switch::conc;
        if (ItemName::equal(name, u"WObj"))
            return Switch::wobj;
        if (T::triggered)
            return Switch::other;
        if (ItemName::equal(name, u"V"))
            return Switch::v;
        if (ItemName::equal(name, u"T"))
            return Switch::t;
        if (ItemName::equal(name, u"Z"))
            return Switch::z;
        return Switch::other;
    }

    // The slot (number of positional arguments before it) where a switch the line did not hold is written.
    static std::size_t usualSlot(Switch kind)
    {
        // In a MoveL \V and \T go after the speed (slot 2), \Z after the zone (3) and \WObj after
        // the tool (4). In a MoveC these become 3, 4 and 5, while \Conc stays at 0.
        const std::size_t circlePoint = T::circular ? 1 : 0;
        switch (kind) {
        case Switch::conc:
            return 0;
        case Switch::v:
        case Switch::t:
            return 2 + circlePoint;
        case Switch::z:
            return 3 + circlePoint;
        default:
            return arguments().size();
        }
    }

    // A readable number is used; a text that does not begin with one, or no text, gives the
    // preset. So \V:=250 gives 250, while \V:=vfast and a bare \V both give 500, each with the
    // flag set.
    static void readSwitchValue(const std::u16string& text, double preset, double& value, int& flag,
                                std::optional<std::u16string>& asRead)
    {
        flag = 1;
        value = preset;
        double read = 0;
        // The number goes into a separate variable, so a failed scan cannot disturb the preset.
        // The converted narrow string is a temporary, but it lives until the whole condition has
        // been evaluated.
        if (!text.empty() &&
            platform::NumberText::scan(platform::CodePage::utf16ToAnsi(text).c_str(), "%lf", &read) == 1)
            value = read;
        // Kept even when empty: an optional holding an empty text means the switch was read
        // without a value, which differs from holding no text.
        asRead = text;
    }

    // Only \WObj can turn its value down and so fail the line. A repeated switch overwrites the
    // earlier one: after \V:=100\V:=200 the field holds 200.
    bool readSwitch(const std::u16string& name, const std::u16string& value)
    {
        switch (kindOf(name)) {
        case Switch::conc:
            m_bConc = 1;
            return true;
        case Switch::v:
            readSwitchValue(value, 500.0, m_V, m_bHasV, m_VAsRead);
            return true;
        case Switch::t:
            readSwitchValue(value, 1.0, m_T, m_bHasT, m_TAsRead);
            return true;
        case Switch::z:
            readSwitchValue(value, 1.0, m_Z, m_bHasZ, m_ZAsRead);
            return true;
        case Switch::wobj:
            return m_WObj.Parse(value, u"TorvoLomar.WObjData", this->selfItem());
        // Not a failure: Parse records the switch, and that record is the only place it is kept.
        default:
            return true;
        }
    }

    // Chooses among three forms. After put_V(250) there is no read text and the number is written;
    // after \V:=vfast the text vfast is written; after a bare \V only the name is written,
    // although the field holds 500.
    static std::u16string valuedSwitch(const std::u16string& name, double value,
                                       const std::optional<std::u16string>& asRead)
    {
        if (!asRead)
            return u"\\" + name + u":=" + kvshared::ValueText::number(value);
        return u"\\" + name + (asRead->empty() ? u"" : u":=" + *asRead);
    }

    // The text of a switch the model holds, empty when it is not set.
    std::u16string knownSwitch(Switch kind, const std::u16string& name) const
    {
        using kvshared::ValueText;
        switch (kind) {
        case Switch::conc:
            return ValueText::isSet(m_bConc) ? u"\\" + name : u"";
        case Switch::v:
            return ValueText::isSet(m_bHasV) ? valuedSwitch(name, m_V, m_VAsRead) : u"";
        case Switch::t:
            return ValueText::isSet(m_bHasT) ? valuedSwitch(name, m_T, m_TAsRead) : u"";
        case Switch::z:
            return ValueText::isSet(m_bHasZ) ? valuedSwitch(name, m_Z, m_ZAsRead) : u"";
        case Switch::wobj:
            return m_WObj.IsSet() ? u"\\" + name + u":=" + m_WObj.Text() : u"";
        default:
            return u"";
        }
    }

    // Builds the text in two passes. The first writes the switches read in this slot, in line
    // order. The second adds known switches that were set by property and were not on the line,
    // each at its usual slot: put_WObj on "MoveL p10,v100,z10,tool0;" adds \WObj after tool0, in
    // slot 4.
    std::u16string switchesOfSlot(std::size_t slot) const
    {
        static constexpr std::array<std::pair<Switch, const char16_t*>, 5> known{
            {{Switch::conc, u"Conc"}, {Switch::v, u"V"}, {Switch::t, u"T"}, {Switch::z, u"Z"}, {Switch::wobj, u"WObj"}}};
        std::u16string text;
        for (const SwitchAsRead& read : m_switchesAsRead) {
            const Switch kind = kindOf(read.name);
            if (kind == Switch::other && read.slot == slot)
                text += u"\\" + read.name + (read.value.empty() ? u"" : u":=" + read.value);
            else if (kind != Switch::other && read.slot == slot && firstRead(kind) == &read)
                text += knownSwitch(kind, read.name);
        }
        for (const auto& [kind, name] : known) {
            // A switch that was on the line was dealt with in the first pass, perhaps in another
            // slot; without the firstRead test it could be written twice.
            if (usualSlot(kind) == slot && !firstRead(kind))
                text += knownSwitch(kind, name);
        }
        return text;
    }

    // The result points into m_switchesAsRead and holds only until that vector next changes.
    const SwitchAsRead* firstRead(Switch kind) const
    {
        for (const SwitchAsRead& read : m_switchesAsRead) {
            if (kindOf(read.name) == kind)
                return &read;
        }
        return nullptr;
    }

    template <typename I>
    HRESULT getArgument(const DataArgument& argument, const char16_t* typeName, I** out)
    {
        return argument.Get(typeName, this->selfItem(), this->m_pParent.get().get(), out);
    }
    // Only S_OK counts as a change. Any other result of Put, a failure or a success code such as
    // S_FALSE, goes back to the caller without a report.
    HRESULT putArgument(DataArgument& argument, const char16_t* typeName, IUnknown* value)
    {
        const HRESULT hr = argument.Put(value, typeName);
        if (hr != S_OK)
            return hr;
        return this->ReportChange();
    }
    // Putting a number also turns its switch on, so put_V needs no put_HasV. The read text is
    // dropped before ReportChange, so a line written from then on shows the new number and not a
    // text such as vfast.
    HRESULT putValue(double& field, int& flag, std::optional<std::u16string>& asRead, double value)
    {
        field = value;
        flag = 1;
        asRead.reset();
        return this->ReportChange();
    }

    int m_bConc = 0;
    // Has a table row only when T is circular, so other moves neither parse nor write it.
    DataArgument m_CirPoint;
    DataArgument m_ToPoint;
    DataArgument m_Speed;
    std::u16string m_strTrigg_1;
    // The flag and not the number decides whether the switch is written, so 0 is a usable value
    // for \V, \T and \Z.
    int m_bHasV = 0;
    double m_V = 0.0;
    int m_bHasT = 0;
    double m_T = 0.0;
    DataArgument m_Zone;
    int m_bHasZ = 0;
    double m_Z = 0.0;
    DataArgument m_Tool;
    DataArgument m_WObj;

    std::optional<std::u16string> m_VAsRead;
    std::optional<std::u16string> m_TAsRead;
    std::optional<std::u16string> m_ZAsRead;
    // In line order, repeats included; the order is what the first pass of switchesOfSlot writes
    // by.
    std::vector<SwitchAsRead> m_switchesAsRead;
    std::u16string m_strComment;
};

} // namespace torvolomar
