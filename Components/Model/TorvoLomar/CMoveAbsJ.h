#pragma once
// MoveAbsJ: a move to an absolute joint position, with the switches \NoEOffs and \Inpos the other moves do
// not have; it writes its line back after a change.
//
// Unlike the original, a rewritten line keeps switches of other names and the comment after ";" where they
// stood, a switch value is written as read until its property is put, and a flag put of any non-zero value
// acts as a put of 1 (presets included).

#include "Shared/ObjectModel/CInstruction.h"
#include "Shared/ObjectModel/DataArgument.h"

#include "Platform/Com/ClassFactoryImpl.h"

#include <array>
#include <optional>

namespace torvolomar {

class CMoveAbsJ : public kvshared::CInstruction<CMoveAbsJ, TORVOLOMARLib::IMoveAbsJ> {
public:
    using IJointTarget = TORVOLOMARLib::IJointTarget;
    using ISpeedData = TORVOLOMARLib::ISpeedData;
    using IZoneData = TORVOLOMARLib::IZoneData;
    using IToolData = TORVOLOMARLib::IToolData;
    using IWObjData = TORVOLOMARLib::IWObjData;

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    // Releases nothing: a parse reads over what the object holds.
    HRESULT Clean() override { return S_OK; }
    HRESULT InstructionName(BSTR* strInstruction) override;
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        return ppItem ? S_OK : E_POINTER;
    }
    HRESULT GetAsLine(BSTR* strLine) override;

    HRESULT get_ToJointPos(IJointTarget** ppValue) override { return getArgument(m_ToJointPos, u"jointtarget", ppValue); }
    HRESULT put_ToJointPos(IJointTarget* pValue) override { return putArgument(m_ToJointPos, u"jointtarget", pValue); }
    HRESULT get_Speed(ISpeedData** ppValue) override { return getArgument(m_Speed, u"speeddata", ppValue); }
    HRESULT put_Speed(ISpeedData* pValue) override { return putArgument(m_Speed, u"speeddata", pValue); }
    HRESULT get_Zone(IZoneData** ppValue) override { return getArgument(m_Zone, u"zonedata", ppValue); }
    HRESULT put_Zone(IZoneData* pValue) override { return putArgument(m_Zone, u"zonedata", pValue); }
    HRESULT get_Tool(IToolData** ppValue) override { return getArgument(m_Tool, u"tooldata", ppValue); }
    HRESULT put_Tool(IToolData* pValue) override { return putArgument(m_Tool, u"tooldata", pValue); }
    HRESULT get_Conc(VARIANT_BOOL* value) override { return GetFlag(m_flags[conc], value); }
    HRESULT put_Conc(VARIANT_BOOL value) override { return putFlag(conc, value); }
    HRESULT get_NoEOffs(VARIANT_BOOL* value) override { return GetFlag(m_flags[noEOffs], value); }
    HRESULT put_NoEOffs(VARIANT_BOOL value) override { return putFlag(noEOffs, value); }
    HRESULT get_HasV(VARIANT_BOOL* value) override { return GetFlag(m_flags[v], value); }
    HRESULT put_HasV(VARIANT_BOOL value) override { return putFlag(v, value); }
    HRESULT get_V(double* value) override { return GetField(m_values[v], value); }
    HRESULT put_V(double value) override { return putValue(v, value); }
    HRESULT get_HasT(VARIANT_BOOL* value) override { return GetFlag(m_flags[t], value); }
    HRESULT put_HasT(VARIANT_BOOL value) override { return putFlag(t, value); }
    HRESULT get_T(double* value) override { return GetField(m_values[t], value); }
    HRESULT put_T(double value) override { return putValue(t, value); }
    HRESULT get_HasZ(VARIANT_BOOL* value) override { return GetFlag(m_flags[z], value); }
    HRESULT put_HasZ(VARIANT_BOOL value) override { return putFlag(z, value); }
    HRESULT get_Z(double* value) override { return GetField(m_values[z], value); }
    HRESULT put_Z(double value) override { return putValue(z, value); }
    HRESULT get_HasWObj(VARIANT_BOOL* value) override
    {
        return GetField(static_cast<VARIANT_BOOL>(m_WObj.IsSet() ? 1 : 0), value);
    }
    HRESULT get_WObj(IWObjData** ppValue) override { return getArgument(m_WObj, u"wobjdata", ppValue); }
    HRESULT put_WObj(IWObjData* pValue) override { return putArgument(m_WObj, u"wobjdata", pValue); }

    static std::span<const com::DispatchMember<CMoveAbsJ>> dispatchMembers();

private:
    using DataArgument = kvshared::DataArgument;
    // The switches the model holds, in the order a line writes those it did not read.
    enum Switch { conc, noEOffs, v, t, z, inpos, wobj, knownSwitches, other = knownSwitches };

    struct SwitchAsRead {
        std::size_t slot;
        std::u16string name;
        std::u16string value;
    };

    static Switch kindOf(std::u16string_view name);
    bool readSwitch(Switch kind, const std::u16string& value);
    std::u16string knownSwitch(Switch kind, const std::u16string& name) const;
    std::u16string switchesOfSlot(std::size_t slot) const;
    bool wasRead(Switch kind) const;

    template <typename I>
    HRESULT getArgument(const DataArgument& argument, const char16_t* typeName, I** out)
    {
        return argument.Get(typeName, selfItem(), m_pParent.get().get(), out);
    }
    HRESULT putArgument(DataArgument& argument, const char16_t* typeName, IUnknown* value);
    HRESULT putFlag(Switch kind, VARIANT_BOOL value);
    HRESULT putValue(Switch kind, double value);

    DataArgument m_ToJointPos;
    DataArgument m_Speed;
    DataArgument m_Zone;
    DataArgument m_Tool;
    DataArgument m_WObj;
    std::array<int, knownSwitches> m_flags{};
    std::array<double, knownSwitches> m_values{};
    std::array<std::optional<std::u16string>, knownSwitches> m_valuesAsRead;
    std::u16string m_strInpos;
    std::vector<SwitchAsRead> m_switchesAsRead;
    std::u16string m_strComment;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CMoveAbsJ>(REFIID, void**);
