/*
 * Reads and writes the bracketed value of a bead data object: an info text, two real flows, four
 * integers, and whatever elements may follow. ParseValues passes the text to readElements, which
 * moves one position through it and fills the fields in order; get_Value builds the text again
 * from those fields. Elements after the seventh are not interpreted but kept as text in m_tail, so
 * they survive being read and written.
 */
#include "Components/Process/TorvoBeadix/CBeadData.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"

#include <array>
#include <type_traits>

namespace torvobeadix {

namespace {

// A number element: the field is preset and keeps the preset when the text holds no number; only an element
// that gives the conversion nothing at all (empty or blank) fails.
bool readInteger(const std::u16string& element, LONG& field)
{
    field = 0;
    int value = 0;
    // The %i conversion writes an int, while the field is a LONG, so the number passes through a
    // local and is copied only when one was converted.
    const int converted = platform::NumberText::scan(platform::CodePage::utf16ToAnsi(element).c_str(), "%i", &value);
    if (converted == 1)
        field = value;
    return converted != EOF;
}

bool readReal(const std::u16string& element, double& field)
{
    field = 0.0;
    return platform::NumberText::scan(platform::CodePage::utf16ToAnsi(element).c_str(), "%lf", &field) != EOF;
}

std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The text from position (a ',') up to the ']' that closes the whole value, outside quotes.
std::u16string tailFrom(std::u16string_view text, std::size_t position)
{
    const std::size_t start = position;
    // Starts at 1 because the bracket that opens the whole value lies before position. For a tail
    // of ",[2,3]]" the depth goes to 2, back to 1, then to 0 at the last bracket, which gives
    // ",[2,3]".
    int depth = 1;
    bool quoted = false;
    for (; position < text.size(); ++position) {
        const char16_t character = text[position];
        if (character == u'"')
            quoted = !quoted;
        else if (!quoted && character == u'[')
            ++depth;
        else if (!quoted && character == u']' && --depth == 0)
            break;
    }
    return std::u16string(text.substr(start, position - start));
}

} // namespace

std::span<const CBeadData::Member> CBeadData::dispatchMembers()
{
    namespace id = TORVOBEADIXLib::dispid::IBeadData;
    // Static, so the span returned below stays valid after the call.
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CBeadData::get_Info>(u"Info", id::Info),
        Member::propertyPut<&CBeadData::put_Info>(u"Info", id::Info),
        Member::propertyGet<&CBeadData::get_Flow1>(u"Flow1", id::Flow1),
        Member::propertyPut<&CBeadData::put_Flow1>(u"Flow1", id::Flow1),
        Member::propertyGet<&CBeadData::get_Flow2>(u"Flow2", id::Flow2),
        Member::propertyPut<&CBeadData::put_Flow2>(u"Flow2", id::Flow2),
        Member::propertyGet<&CBeadData::get_Fl1_Type>(u"Fl1_Type", id::Fl1_Type),
        Member::propertyPut<&CBeadData::put_Fl1_Type>(u"Fl1_Type", id::Fl1_Type),
        Member::propertyGet<&CBeadData::get_Fl2_Type>(u"Fl2_Type", id::Fl2_Type),
        Member::propertyPut<&CBeadData::put_Fl2_Type>(u"Fl2_Type", id::Fl2_Type),
        Member::propertyGet<&CBeadData::get_Equip_No>(u"Equip_No", id::Equip_No),
        Member::propertyPut<&CBeadData::put_Equip_No>(u"Equip_No", id::Equip_No),
        Member::propertyGet<&CBeadData::get_Gun_No>(u"Gun_No", id::Gun_No),
        Member::propertyPut<&CBeadData::put_Gun_No>(u"Gun_No", id::Gun_No),
    });
    return members;
}

HRESULT CBeadData::ParseValues(const BSTR& strText, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    // The raw text is stored before reading and so is kept for a rejected text as well; get_Value
    // does not use it.
    m_strValue = strText.text();
    *nParseResult = readElements(strText.view()) ? TORVOLOMARLib::parseOk : TORVOLOMARLib::parseNotOk;
    return S_OK;
}

// Fields read before a failure keep their new values, as the reader always did.
bool CBeadData::readElements(std::u16string_view text)
{
    // The length is tested first, so front and back are never asked of an empty text.
    if (text.size() < 12 || text.front() != u'[' || text.back() != u']')
        return false;
    std::size_t position = 1;
    std::u16string element;
    if (!kvshared::ValueText::GetNextValue(text, position, element) || text[position] != u',' || element.empty())
        return false;
    m_Info = element;
    // Expects position on the comma that ended the previous element and leaves it on the delimiter
    // after this one. Only the last number may be followed by something other than a comma. The
    // type of the field picks the conversion: double goes to readReal, the others to readInteger.
    const auto nextNumber = [&](auto& field, bool last) {
        ++position;
        if (!kvshared::ValueText::GetNextValue(text, position, element))
            return false;
        if (!last && text[position] != u',')
            return false;
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, double>)
            return readReal(element, field);
        else
            return readInteger(element, field);
    };
    // The order of these calls is the order of the elements, and the first failure skips the rest.
    // "[g1,1.5,2,0,1,1,3,9]" gives flows 1.5 and 2, types 0 and 1, equipment 1, gun 3 and the tail
    // ",9".
    if (!nextNumber(m_Flow1, false) || !nextNumber(m_Flow2, false) || !nextNumber(m_Fl1_Type, false) ||
        !nextNumber(m_Fl2_Type, false) || !nextNumber(m_Equip_No, false) || !nextNumber(m_Gun_No, true))
        return false;
    // Reached only once all seven elements are read, so a failed read keeps the earlier tail, and
    // a shorter value does not inherit one.
    m_tail.clear();
    if (text[position] == u',')
        m_tail = tailFrom(text, position);
    return true;
}

HRESULT CBeadData::get_Value(BSTR* strValue)
{
    if (!strValue)
        return E_POINTER;
    // %G keeps six significant digits, so a flow of 1234567 is written as 1.23457E+06. The tail
    // brings its own leading comma, which is why none is added before it.
    const std::string numbers = platform::NumberText::format("%G,%G,%i,%i,%i,%i", m_Flow1, m_Flow2, m_Fl1_Type,
                                                             m_Fl2_Type, m_Equip_No, m_Gun_No);
    *strValue = BSTR(u"[" + m_Info + u"," + ascii(numbers) + m_tail + u"]");
    return S_OK;
}

HRESULT CBeadData::Clean()
{
    m_Info.clear();
    return S_OK;
}

HRESULT CBeadData::get_Info(BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = BSTR(m_Info);
    return S_OK;
}

HRESULT CBeadData::put_Info(const BSTR& value)
{
    m_Info = value.text();
    return S_OK;
}

} // namespace torvobeadix
