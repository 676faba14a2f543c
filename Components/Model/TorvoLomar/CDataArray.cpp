/*
 * Holds the elements of a declared array as separate data objects and converts them from and to
 * one bracketed text. The element ProgID and a positive dimension must be set before ParseValues,
 * which creates one object for each element and lets it parse its own part. Refused text is
 * reported through the parse result with S_OK, while an element object that cannot be created
 * gives E_PENDING. The collection methods work on the same element list, so added objects also
 * appear in the value text.
 */
#include "Components/Model/TorvoLomar/CDataArray.h"

#include "Components/Model/TorvoLomar/CollectionIndex.h"
#include "Shared/ObjectModel/ClassCache.h"

namespace torvolomar {

using namespace TORVOLOMARLib;

namespace {

constexpr std::size_t shortestArrayValue = 9;

} // namespace

std::span<const CDataArray::Member> CDataArray::dispatchMembers()
{
    namespace id = dispid::IDataArray;
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CDataArray::get_Count>(u"Count", id::Count),
        Member::propertyGet<&CDataArray::get__NewEnum>(u"_NewEnum", id::NewEnum),
        Member::propertyGet<&CDataArray::get_Item>(u"Item", id::Item, u"Index"),
        Member::method<&CDataArray::Add>(u"Add", id::Add, u"pData"),
        Member::method<&CDataArray::Clear>(u"Clear", id::Clear),
        Member::method<&CDataArray::SetDataTypeName>(u"SetDataTypeName", id::SetDataTypeName, u"strTypeName"),
        Member::method<&CDataArray::SetDataProgId>(u"SetDataProgId", id::SetDataProgId, u"strProgId"),
    });
    return members;
}

HRESULT CDataArray::get_Type(LONG* nType)
{
    if (!nType)
        return E_POINTER;
    *nType = typeDataArray;
    return S_OK;
}

HRESULT CDataArray::get_TypeName(BSTR* strTypeName)
{
    if (!strTypeName)
        return E_POINTER;
    // The name comes only from SetDataTypeName; parsing a value does not supply it.
    if (m_strElementTypeName.empty())
        return E_PENDING;
    *strTypeName = BSTR(m_strElementTypeName);
    return S_OK;
}

HRESULT CDataArray::ParseValues(const BSTR& strText, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    // The raw text is kept before any check, so it is there even when the value is refused.
    m_strValue = strText.text();
    Clear();
    *nParseResult = parseNotOk;
    const std::u16string_view text = strText.view();
    // A negative dimension is treated like zero, which also keeps the conversion to an unsigned
    // type from giving a huge count.
    const std::size_t dimension = m_nDimension > 0 ? static_cast<std::size_t>(m_nDimension) : 0;
    // Each element takes at least one character and a separator, so a dimension of 6 is refused
    // for a text shorter than 12 before any object is created.
    if (text.size() < shortestArrayValue || dimension == 0 || text.size() < 2 * dimension)
        return S_OK;
    if (text.front() != u'[' || text.back() != u']')
        return S_OK;
    return readElements(text, *nParseResult);
}

HRESULT CDataArray::readElements(std::u16string_view text, int& result)
{
    const std::size_t dimension = static_cast<std::size_t>(m_nDimension);
    // Position 0 is the opening bracket. For "[[1,2],[3,4]]" with dimension 2 the elements start
    // at 1 and 7, and their separators stand at 6 and 12.
    std::size_t position = 1;
    std::u16string component;
    for (std::size_t i = 1; i <= dimension; ++i) {
        if (!kvshared::ValueText::GetNextValue(text, position, component)) {
            Clear();
            return S_OK;
        }
        // The last element must be followed by the closing bracket and the others by a comma, so a
        // text with more or fewer elements than the dimension is not accepted.
        const char16_t separator = i < dimension ? u',' : u']';
        if (position >= text.size() || text[position] != separator || component.empty())
            return S_OK;
        com::ComPtr<IData> element;
        if (FAILED(kvshared::ClassCache::create(m_strElementProgId.c_str(), element))) {
            Clear();
            return E_PENDING;
        }
        int elementResult = parseNotOk;
        // The comparison is with S_OK itself, so another success code also refuses the element.
        if (element->ParseValues(BSTR(component), &elementResult) != S_OK || elementResult != parseOk) {
            Clear();
            return S_OK;
        }
        // The parent is set only once the element has accepted its text.
        element->put_Parent(selfItem());
        m_elements.push_back(std::move(element));
        // Steps over the separator to the start of the next element.
        ++position;
    }
    // Reached only after the full number of elements has been read; until then the caller's
    // parseNotOk stands.
    result = parseOk;
    return S_OK;
}

HRESULT CDataArray::get_Value(BSTR* strValue)
{
    if (!strValue)
        return E_POINTER;
    // An empty array has no value text; it gives E_PENDING and not "[]".
    if (m_elements.empty())
        return E_PENDING;
    std::u16string text = u"[";
    for (const com::ComPtr<IData>& element : m_elements) {
        BSTR value;
        if (FAILED(element->get_Value(&value)))
            return E_PENDING;
        // Only the opening bracket is there before the first element, so no comma is written: "1"
        // and "2" give "[1,2]".
        if (text.size() > 1)
            text += u",";
        text += value.text();
    }
    *strValue = BSTR(text + u"]");
    return S_OK;
}

HRESULT CDataArray::get_Count(LONG* nCount) { return GetField(static_cast<LONG>(m_elements.size()), nCount); }

HRESULT CDataArray::get__NewEnum(IUnknown** ppEnum) { return CollectionIndex::NewEnum(m_elements, ppEnum); }

HRESULT CDataArray::get_Item(const VARIANT& Index, IData** ppData)
{
    if (!ppData)
        return E_POINTER;
    *ppData = nullptr;
    LONG position = 0;
    if (const HRESULT hr = CollectionIndex::GetIndexFromVariant(Index, position); FAILED(hr))
        return hr;
    // Positions count from 1, so the check must come before the subscript below: position 1 reads
    // index 0, and position 0 would wrap.
    if (const HRESULT hr = CollectionIndex::CheckPosition(position, m_elements.size()); FAILED(hr))
        return hr;
    return m_elements[position - 1].copyTo(ppData);
}

HRESULT CDataArray::Add(IData* pData)
{
    if (!pData)
        return E_POINTER;
    com::ComPtr<IData> data;
    if (FAILED(pData->QueryInterface(IID_IData, data.putVoid())) || !data)
        return E_INVALIDARG;
    m_elements.push_back(std::move(data));
    return S_OK;
}

HRESULT CDataArray::Clear()
{
    // The elements move to a local that is released on return, so code that runs during their
    // release already finds this array empty.
    const std::vector<com::ComPtr<IData>> released = std::move(m_elements);
    m_elements.clear();
    return S_OK;
}

HRESULT CDataArray::SetDataTypeName(const BSTR& strTypeName)
{
    m_strElementTypeName = strTypeName.text();
    return S_OK;
}

HRESULT CDataArray::SetDataProgId(const BSTR& strProgId)
{
    // Elements already held stay as they are; the new ProgID counts from the next ParseValues.
    m_strElementProgId = strProgId.text();
    return S_OK;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CDataArray>(REFIID, void**);
