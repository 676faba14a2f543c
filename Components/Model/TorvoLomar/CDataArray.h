#pragma once
// One declaration of an array of a known data type ("PERS robtarget path{3}:=[...];"): a data object whose
// value is the sequence of its element data objects, each created from the element ProgID.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

#include <vector>

namespace torvolomar {

class CDataArray : public kvshared::CData<CDataArray, TORVOLOMARLib::IDataArray> {
public:
    static constexpr char16_t typeName[] = u"";
    using Member = com::DispatchMember<CDataArray>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_Type(LONG* nType) override;
    // The element type name; E_PENDING while none is set.
    HRESULT get_TypeName(BSTR* strTypeName) override;
    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;

    HRESULT get_Count(LONG* nCount) override;
    HRESULT get__NewEnum(IUnknown** ppEnum) override;
    HRESULT get_Item(const VARIANT& Index, IData** ppData) override;
    // An object without IData is refused with E_INVALIDARG.
    HRESULT Add(IData* pData) override;
    HRESULT Clear() override;
    HRESULT SetDataTypeName(const BSTR& strTypeName) override;
    HRESULT SetDataProgId(const BSTR& strProgId) override;

private:
    // Reads d elements from the value text; E_PENDING when an element object cannot be created.
    HRESULT readElements(std::u16string_view text, int& result);

    std::vector<com::ComPtr<IData>> m_elements;
    std::u16string m_strElementTypeName;
    std::u16string m_strElementProgId;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CDataArray>(REFIID, void**);
