#pragma once
// The dispensing data type beaddata: a descriptive text, two flows, two flow types, the equipment and the gun
// number, and whatever elements follow, kept as text. The setters store only: they report nothing.

#include "Components/Process/TorvoBeadix/TorvoBeadixInterfaces.h"

#include "Shared/ObjectModel/CData.h"

namespace torvobeadix {

class CBeadData : public kvshared::CData<CBeadData, TORVOBEADIXLib::IBeadData> {
public:
    static constexpr char16_t typeName[] = u"beaddata";
    using Member = com::DispatchMember<CBeadData>;
    static std::span<const Member> dispatchMembers();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;
    // Empties the text (not to its default); the numbers and the tail stay.
    HRESULT Clean() override;
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        return ppItem ? E_NOTIMPL : E_POINTER;
    }

    HRESULT get_Info(BSTR* value) override;
    HRESULT put_Info(const BSTR& value) override;
    HRESULT get_Flow1(double* value) override { return GetField(m_Flow1, value); }
    HRESULT put_Flow1(double value) override { return store(m_Flow1, value); }
    HRESULT get_Flow2(double* value) override { return GetField(m_Flow2, value); }
    HRESULT put_Flow2(double value) override { return store(m_Flow2, value); }
    HRESULT get_Fl1_Type(SHORT* value) override { return GetField(static_cast<SHORT>(m_Fl1_Type), value); }
    HRESULT put_Fl1_Type(SHORT value) override { return store(m_Fl1_Type, LONG{value}); }
    HRESULT get_Fl2_Type(SHORT* value) override { return GetField(static_cast<SHORT>(m_Fl2_Type), value); }
    HRESULT put_Fl2_Type(SHORT value) override { return store(m_Fl2_Type, LONG{value}); }
    HRESULT get_Equip_No(SHORT* value) override { return GetField(static_cast<SHORT>(m_Equip_No), value); }
    HRESULT put_Equip_No(SHORT value) override { return store(m_Equip_No, LONG{value}); }
    HRESULT get_Gun_No(SHORT* value) override { return GetField(static_cast<SHORT>(m_Gun_No), value); }
    HRESULT put_Gun_No(SHORT value) override { return store(m_Gun_No, LONG{value}); }

private:
    template <typename Field>
    static HRESULT store(Field& field, Field value)
    {
        field = value;
        return S_OK;
    }
    bool readElements(std::u16string_view text);

    std::u16string m_Info = u"\"\"";
    double m_Flow1 = 0.0;
    double m_Flow2 = 0.0;
    LONG m_Fl1_Type = 0;
    LONG m_Fl2_Type = 0;
    LONG m_Equip_No = 0;
    LONG m_Gun_No = 0;
    // The elements after the gun number with their leading comma.
    std::u16string m_tail;
};

} // namespace torvobeadix
