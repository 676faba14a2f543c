#include "Shared/ObjectModel/DataArgument.h"

#include "Shared/ObjectModel/ItemName.h"

#include "Shared/ObjectModel/ClassCache.h"

#include <algorithm>

namespace kvshared {

using namespace TORVOLOMARLib;

namespace {

// Neither a value nor a name holds a quote it does not close; the word reader takes such a text to the end of
// the line, the statement's ';' with it, and the instruction would write one more ';' each time.
bool hasUnclosedQuote(std::u16string_view text)
{
    return std::count(text.begin(), text.end(), u'"') % 2 != 0;
}

} // namespace

bool DataArgument::Parse(std::u16string_view text, const char16_t* progId, IItem* owner)
{
    m_value.reset();
    if (hasUnclosedQuote(text))
        return false;
    // Every value text is bracketed: anything else is a name, whatever the class would make of it, and a
    // parse of thousands of lines need not build (and drop) a value object for each of its names.
    com::ComPtr<IData> data;
    if (text.empty() || text.front() != u'[' || FAILED(ClassCache::create(progId, data))) {
        m_name = std::u16string(text);
        return true;
    }
    int result = parseNotOk;
    if (data->ParseValues(BSTR(text), &result) != S_OK || result != parseOk) {
        m_name = std::u16string(text);
        return true;
    }
    m_value = data;
    com::ComPtr<IItem> item;
    if (FAILED(data->QueryInterface(IID_IItem, item.putVoid())) || !item)
        return false;
    item->put_Parent(owner);
    return true;
}

com::ComPtr<IUnknown> DataArgument::Resolve(const char16_t* typeName, IItem* owner, IItem* parent) const
{
    com::ComPtr<IUnknown> result;
    if (m_value) {
        result = com::ComPtr<IUnknown>(m_value.get());
        return result;
    }
    if (m_name.empty() || !parent)
        return result;
    com::ComPtr<IItem> found;
    if (SUCCEEDED(parent->GetItem(BSTR(m_name), typeData, BSTR(typeName), owner, found.put())) && found)
        result = com::ComPtr<IUnknown>(found.get());
    return result;
}

HRESULT DataArgument::Put(IUnknown* newValue, const char16_t* typeName)
{
    if (!newValue)
        return E_POINTER;
    com::ComPtr<IItem> item;
    if (FAILED(newValue->QueryInterface(IID_IItem, item.putVoid())) || !item)
        return E_POINTER;
    LONG type = -1;
    item->get_Type(&type);
    com::ComPtr<IData> data;
    if (type != typeData || FAILED(newValue->QueryInterface(IID_IData, data.putVoid())) || !data)
        return S_FALSE;
    BSTR valueType;
    data->get_TypeName(&valueType);
    if (!ItemName::equal(valueType.view(), typeName))
        return S_FALSE;
    BSTR name;
    item->get_Name(&name);
    if (name.IsEmpty()) {
        m_value = data;
        m_name.clear();
    } else {
        m_value.reset();
        m_name = name.text();
    }
    return S_OK;
}

std::u16string DataArgument::Text() const
{
    if (m_value) {
        BSTR text;
        m_value->get_Value(&text);
        return text.text();
    }
    return m_name.empty() ? u"<exp>" : m_name;
}

void DataArgument::Clear()
{
    m_value.reset();
    m_name.clear();
}

} // namespace kvshared
