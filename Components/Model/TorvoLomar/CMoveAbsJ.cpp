/*
 * Reads a MoveAbsJ line into four positional arguments and a set of switches, and builds the line
 * again from them. Parse keeps each switch with its slot, name and text in m_switchesAsRead;
 * GetAsLine writes the arguments and asks switchesOfSlot for what belongs after each. The puts
 * change the fields, drop the text read for a number and end in ReportChange. The arrays m_flags,
 * m_values and m_valuesAsRead are indexed by Switch, so the enum and knownSwitchTable must keep
 * the same order.
 */
#include "Components/Model/TorvoLomar/CMoveAbsJ.h"

#include "Components/Model/TorvoLomar/ArgumentNumber.h"

#include "Shared/ObjectModel/ItemName.h"
#include "Shared/ObjectModel/ValueText.h"

namespace torvolomar {

namespace {

struct KnownSwitch {
    const char16_t* name;
    // The number of positional arguments before the switch when the line did not hold it.
    std::size_t slot;
    // The value a parse starts from and a flag put sets.
    double parsePreset;
    // Used by putFlag when a switch with a number is turned on; the other rows do not use it.
    double putPreset;
};

// The row index is the Switch value: Z is row 4 and z is 4. The order also decides how switches of
// one slot that were not read are written. T starts a parse from 1, but turning it on by property
// gives 2.
constexpr std::array<KnownSwitch, 7> knownSwitchTable{{
    {u"Conc", 0, 0.0, 0.0},
    {u"NoEOffs", 1, 0.0, 0.0},
    {u"V", 2, 500.0, 500.0},
    {u"T", 2, 1.0, 2.0},
    {u"Z", 3, 1.0, 80.0},
    {u"Inpos", 3, 0.0, 0.0},
    {u"WObj", 4, 0.0, 0.0},
}};

struct PositionalArgument {
    kvshared::DataArgument CMoveAbsJ::*field;
    const char16_t* progId;
};

// Covers v, t and z by their enum values 2 to 4, so a change to the enum's order must be made here
// too.
bool hasNumber(std::size_t kind) { return kind >= 2 && kind <= 4; }

} // namespace

// The result other equals the array size of 7, so callers must test for it before using it as an
// index.
CMoveAbsJ::Switch CMoveAbsJ::kindOf(std::u16string_view name)
{
    for (std::size_t i = 0; i < knownSwitchTable.size(); ++i) {
        if (kvshared::ItemName::equal(name, knownSwitchTable[i].name))
            return static_cast<Switch>(i);
    }
    return other;
}

HRESULT CMoveAbsJ::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = TORVOLOMARLib::parseNotOk;
    kvshared::SplitArguments split;
    // Exactly four positional arguments are needed, as in "MoveAbsJ j1,v100,z10,tool0;". A refused
    // line gives parseNotOk with S_OK.
    if (!SplitInstructionArguments(strLine.view(), &split) || split.lastWordUnclosed || m_lstArguments.size() != 4)
        return S_OK;
    Clean();
    // Entry i reads argument i, so this is the order of the line.
    static const std::array<PositionalArgument, 4> positional{{
        {&CMoveAbsJ::m_ToJointPos, u"TorvoLomar.JointTarget"},
        {&CMoveAbsJ::m_Speed, u"TorvoLomar.SpeedData"},
        {&CMoveAbsJ::m_Zone, u"TorvoLomar.ZoneData"},
        {&CMoveAbsJ::m_Tool, u"TorvoLomar.ToolData"},
    }};
    for (std::size_t i = 0; i < positional.size(); ++i) {
        const std::u16string& text = m_lstArguments[i];
        // A missing or unreadable argument ends the parse; those before it have already been read
        // into their fields.
        if (text.empty() || !(this->*positional[i].field).Parse(text, positional[i].progId, selfItem()))
            return S_OK;
    }
    // Cleared only after the positional arguments are read, so a failure above keeps the earlier
    // switches and comment.
    m_switchesAsRead.clear();
    m_strComment.clear();
    // The switch names, values and slots are parallel lists sharing one index.
    for (std::size_t i = 0; i < split.switches.size(); ++i) {
        if (!readSwitch(kindOf(split.switches[i]), split.switchValues[i]))
            return S_OK;
        m_switchesAsRead.push_back({split.switchSlots[i], split.switches[i], split.switchValues[i]});
    }
    const std::u16string_view line = strLine.view();
    // Everything after the ";" is kept unchanged, and GetAsLine puts it back there. Without a ";"
    // at the end position it stays empty.
    if (split.end < line.size() && line[split.end] == u';')
        m_strComment = std::u16string(line.substr(split.end + 1));
    *nParseResult = TORVOLOMARLib::parseOk;
    return S_OK;
}

// Fails only for a WObj value that cannot be read. An unknown switch is accepted and lives on in
// m_switchesAsRead alone.
bool CMoveAbsJ::readSwitch(Switch kind, const std::u16string& value)
{
    if (kind == other)
        return true;
    // Sets no flag: whether WObj is present is told by m_WObj.IsSet().
    if (kind == wobj)
        return m_WObj.Parse(value, u"TorvoLomar.WObjData", selfItem());
    m_flags[kind] = 1;
    if (kind == inpos)
        m_strInpos = value;
    if (hasNumber(kind)) {
        ArgumentNumber::Read(value, knownSwitchTable[kind].parsePreset, m_values[kind]);
        // The text is kept beside the number so that a rewrite repeats the spelling of the line.
        m_valuesAsRead[kind] = value;
    }
    return true;
}

HRESULT CMoveAbsJ::InstructionName(BSTR* strInstruction)
{
    if (!strInstruction)
        return E_POINTER;
    *strInstruction = BSTR(u"MoveAbsJ");
    return S_OK;
}

// "    MoveAbsJ [\Conc,]<joints>[\NoEOffs],<speed>[\V][\T],<zone>[\Z][\Inpos],<tool>[\WObj];"
HRESULT CMoveAbsJ::GetAsLine(BSTR* strLine)
{
    if (!strLine)
        return E_POINTER;
    std::u16string line = u"    MoveAbsJ ";
    // Slot 0 stands before the first argument and so needs its own comma; later slots are attached
    // to the argument they follow.
    const std::u16string before = switchesOfSlot(0);
    if (!before.empty())
        line += before + u",";
    const DataArgument* positional[] = {&m_ToJointPos, &m_Speed, &m_Zone, &m_Tool};
    // Slot i + 1 follows argument i. With V read as 200 after the speed, the line is "    MoveAbsJ
    // j1,v100\V:=200,z10,tool0;".
    for (std::size_t i = 0; i < 4; ++i)
        line += (i > 0 ? u"," : u"") + positional[i]->Text() + switchesOfSlot(i + 1);
    *strLine = BSTR(line + u";" + m_strComment);
    return S_OK;
}

// Gives the text of one switch, or nothing if it is not set, so a switch turned off disappears
// even though the line held it.
std::u16string CMoveAbsJ::knownSwitch(Switch kind, const std::u16string& name) const
{
    const std::u16string prefix = u"\\" + name;
    if (kind == wobj)
        return m_WObj.IsSet() ? prefix + u":=" + m_WObj.Text() : u"";
    if (!kvshared::ValueText::isSet(m_flags[kind]))
        return u"";
    if (kind == inpos)
        return prefix + (m_strInpos.empty() ? u"" : u":=" + m_strInpos);
    if (!hasNumber(kind))
        return prefix;
    // No text means the value was put, and the number is written. Empty text means the switch was
    // read without a value, and it is written bare.
    const std::optional<std::u16string>& asRead = m_valuesAsRead[kind];
    if (!asRead)
        return prefix + u":=" + kvshared::ValueText::number(m_values[kind]);
    return prefix + (asRead->empty() ? u"" : u":=" + *asRead);
}

std::u16string CMoveAbsJ::switchesOfSlot(std::size_t slot) const
{
    std::u16string text;
    // A known switch read twice in this slot is written once, because the model holds a single
    // value for it.
    std::array<bool, knownSwitches> written{};
    for (const SwitchAsRead& read : m_switchesAsRead) {
        if (read.slot != slot)
            continue;
        const Switch kind = kindOf(read.name);
        if (kind == other)
            text += u"\\" + read.name + (read.value.empty() ? u"" : u":=" + read.value);
        else if (!written[kind])
            text += knownSwitch(kind, read.name);
        if (kind != other)
            written[kind] = true;
    }
    // Adds switches set by property that the line did not hold. The test covers all slots: a T
    // read in slot 3 is written there and not again in its usual slot 2.
    for (std::size_t i = 0; i < knownSwitchTable.size(); ++i) {
        const Switch kind = static_cast<Switch>(i);
        if (knownSwitchTable[i].slot == slot && !wasRead(kind))
            text += knownSwitch(kind, knownSwitchTable[i].name);
    }
    return text;
}

bool CMoveAbsJ::wasRead(Switch kind) const
{
    for (const SwitchAsRead& read : m_switchesAsRead) {
        if (kindOf(read.name) == kind)
            return true;
    }
    return false;
}

HRESULT CMoveAbsJ::putArgument(DataArgument& argument, const char16_t* typeName, IUnknown* value)
{
    // Any result but S_OK, even another success code, is returned without reporting a change.
    const HRESULT hr = argument.Put(value, typeName);
    if (hr != S_OK)
        return hr;
    return ReportChange();
}

HRESULT CMoveAbsJ::putFlag(Switch kind, VARIANT_BOOL value)
{
    m_flags[kind] = value != 0 ? 1 : 0;
    // Turning a numeric switch on replaces its value even if it was on already: V at 200 becomes
    // 500. Turning it off leaves the number stored.
    if (m_flags[kind] && hasNumber(kind)) {
        m_values[kind] = knownSwitchTable[kind].putPreset;
        m_valuesAsRead[kind].reset();
    }
    return ReportChange();
}

// Sets the flag too, so putting V on a line without that switch adds it.
HRESULT CMoveAbsJ::putValue(Switch kind, double value)
{
    m_values[kind] = value;
    m_flags[kind] = 1;
    m_valuesAsRead[kind].reset();
    return ReportChange();
}

std::span<const com::DispatchMember<CMoveAbsJ>> CMoveAbsJ::dispatchMembers()
{
    using Member = com::DispatchMember<CMoveAbsJ>;
    namespace id = TORVOLOMARLib::dispid::IMoveAbsJ;
    // The object properties have put and putref entries leading to the same method, so both ways
    // of assigning an object work. HasWObj can only be read, since it follows from the object
    // held.
    static constexpr auto members = kvshared::joinMembers(instructionMembers(), std::array{
        Member::propertyGet<&CMoveAbsJ::get_ToJointPos>(u"ToJointPos", id::ToJointPos),
        Member::propertyPut<&CMoveAbsJ::put_ToJointPos>(u"ToJointPos", id::ToJointPos),
        Member::propertyPutRef<&CMoveAbsJ::put_ToJointPos>(u"ToJointPos", id::ToJointPos),
        Member::propertyGet<&CMoveAbsJ::get_Speed>(u"Speed", id::Speed),
        Member::propertyPut<&CMoveAbsJ::put_Speed>(u"Speed", id::Speed),
        Member::propertyPutRef<&CMoveAbsJ::put_Speed>(u"Speed", id::Speed),
        Member::propertyGet<&CMoveAbsJ::get_Zone>(u"Zone", id::Zone),
        Member::propertyPut<&CMoveAbsJ::put_Zone>(u"Zone", id::Zone),
        Member::propertyPutRef<&CMoveAbsJ::put_Zone>(u"Zone", id::Zone),
        Member::propertyGet<&CMoveAbsJ::get_Tool>(u"Tool", id::Tool),
        Member::propertyPut<&CMoveAbsJ::put_Tool>(u"Tool", id::Tool),
        Member::propertyPutRef<&CMoveAbsJ::put_Tool>(u"Tool", id::Tool),
        Member::propertyGet<&CMoveAbsJ::get_Conc>(u"Conc", id::Conc),
        Member::propertyPut<&CMoveAbsJ::put_Conc>(u"Conc", id::Conc),
        Member::propertyGet<&CMoveAbsJ::get_NoEOffs>(u"NoEOffs", id::NoEOffs),
        Member::propertyPut<&CMoveAbsJ::put_NoEOffs>(u"NoEOffs", id::NoEOffs),
        Member::propertyGet<&CMoveAbsJ::get_HasV>(u"HasV", id::HasV),
        Member::propertyPut<&CMoveAbsJ::put_HasV>(u"HasV", id::HasV),
        Member::propertyGet<&CMoveAbsJ::get_V>(u"V", id::V),
        Member::propertyPut<&CMoveAbsJ::put_V>(u"V", id::V),
        Member::propertyGet<&CMoveAbsJ::get_HasT>(u"HasT", id::HasT),
        Member::propertyPut<&CMoveAbsJ::put_HasT>(u"HasT", id::HasT),
        Member::propertyGet<&CMoveAbsJ::get_T>(u"T", id::T),
        Member::propertyPut<&CMoveAbsJ::put_T>(u"T", id::T),
        Member::propertyGet<&CMoveAbsJ::get_HasZ>(u"HasZ", id::HasZ),
        Member::propertyPut<&CMoveAbsJ::put_HasZ>(u"HasZ", id::HasZ),
        Member::propertyGet<&CMoveAbsJ::get_Z>(u"Z", id::Z),
        Member::propertyPut<&CMoveAbsJ::put_Z>(u"Z", id::Z),
        Member::propertyGet<&CMoveAbsJ::get_HasWObj>(u"HasWObj", id::HasWObj),
        Member::propertyGet<&CMoveAbsJ::get_WObj>(u"WObj", id::WObj),
        Member::propertyPut<&CMoveAbsJ::put_WObj>(u"WObj", id::WObj),
        Member::propertyPutRef<&CMoveAbsJ::put_WObj>(u"WObj", id::WObj),
    });
    return members;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CMoveAbsJ>(REFIID, void**);
