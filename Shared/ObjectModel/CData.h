#pragma once
// What every data class shares on top of the item template: reading its declaration line and handing the
// value text to the class's own reader (IData::ParseValues), writing the declaration back, the common
// IItem and IData members, and the creation and handing out of record components. T is the data class,
// Interface its own data interface (derived from IData); T names its language type in
// `static constexpr char16_t typeName[]`.

#include "Shared/ObjectModel/CItem.h"
#include "Shared/ObjectModel/DeclarationLine.h"
#include "Shared/ObjectModel/MemberTable.h"
#include "Shared/ObjectModel/ValueField.h"
#include "Shared/ObjectModel/ValueText.h"
#include "Shared/ObjectModel/ValueWriter.h"

#include "Shared/ObjectModel/ClassCache.h"

#include <string>

namespace kvshared {

template <typename T, typename Interface>
class CData : public CItem<T, Interface> {
public:
    using IItem = TORVOLOMARLib::IItem;
    using IData = TORVOLOMARLib::IData;

    // The own interface, IData, IItem and IDispatch are one pointer.
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<T, Interface>(),
            com::interfaceEntryVia<T, IData, Interface>(),
            com::interfaceEntryVia<T, IItem, Interface>(),
            com::interfaceEntryVia<T, IDispatch, Interface>(),
            com::interfaceEntry<T, IConnectionPointContainer>(),
            com::interfaceEntry<T, IItemLinkSource>(),
        };
        return map;
    }

    // A line that is no declaration gives parseNotOk and leaves the object as it was; otherwise the
    // declaration is stored before the value is read, so a rejected value still leaves name and words.
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override
    {
        if (!nParseResult)
            return E_POINTER;
        DeclarationLine declaration;
        if (!declaration.parse(strLine.view())) {
            *nParseResult = TORVOLOMARLib::parseNotOk;
            return S_OK;
        }
        m_nLocal = declaration.local;
        m_strStorageClass = std::move(declaration.storageClass);
        m_strTypeWord = std::move(declaration.typeWord);
        this->m_strName = std::move(declaration.name);
        TreeChanges::note();
        m_strValue = std::move(declaration.valueText);
        m_nDimension = declaration.dimension;
        int result = TORVOLOMARLib::parseNotOk;
        const HRESULT hr = selfData()->ParseValues(BSTR(m_strValue), &result);
        *nParseResult = FAILED(hr) ? TORVOLOMARLib::parseNotOk : result;
        return S_OK;
    }
    HRESULT get_Type(LONG* nType) override
    {
        if (!nType)
            return E_POINTER;
        *nType = TORVOLOMARLib::typeData;
        return S_OK;
    }
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        if (ppItem)
            *ppItem = nullptr;
        return S_OK;
    }
    // "  [LOCAL ]<storage> <type> <name>[{n}]:=<value>;"; E_PENDING for an inline value (no name) and when
    // the value cannot be written.
    HRESULT GetAsLine(BSTR* strLine) override
    {
        if (!strLine)
            return E_POINTER;
        if (this->m_strName.empty())
            return E_PENDING;
        BSTR value;
        if (FAILED(selfData()->get_Value(&value)))
            return E_PENDING;
        std::u16string line = u"  ";
        if (ValueText::isSet(m_nLocal))
            line += u"LOCAL ";
        line += m_strStorageClass + u" " + m_strTypeWord + u" " + this->m_strName;
        if (m_nDimension > 1) {
            const std::string dimension = std::to_string(m_nDimension);
            line += u"{" + std::u16string(dimension.begin(), dimension.end()) + u"}";
        }
        line += u":=" + value.text() + u";";
        *strLine = BSTR(std::move(line));
        return S_OK;
    }

    HRESULT get_TypeName(BSTR* strTypeName) override
    {
        if (!strTypeName)
            return E_POINTER;
        *strTypeName = BSTR(T::typeName);
        return S_OK;
    }
    // The low 16 bits of what was stored: 1 after a parsed LOCAL, -1 after a put of VARIANT_TRUE.
    HRESULT get_Local(VARIANT_BOOL* bLocal) override
    {
        if (!bLocal)
            return E_POINTER;
        *bLocal = static_cast<VARIANT_BOOL>(m_nLocal);
        return S_OK;
    }
    HRESULT put_Local(VARIANT_BOOL bLocal) override
    {
        m_nLocal = bLocal;
        return S_OK;
    }
    // S_OK whenever the class's reader ran, whatever it made of the text.
    HRESULT put_Value(const BSTR& strValue) override
    {
        int result = TORVOLOMARLib::parseNotOk;
        return selfData()->ParseValues(strValue, &result) == S_OK ? S_OK : S_FALSE;
    }

protected:
    CData() = default;

    // The IItem and IData members of the dispatch table.
    static constexpr auto dataMembers()
    {
        using Member = com::DispatchMember<T>;
        namespace id = TORVOLOMARLib::dispid::IData;
        return joinMembers(
            CItem<T, Interface>::itemMembers(),
            std::array{
                Member::template method<&T::ParseValues>(u"ParseValues", id::ParseValues, u"strText"),
                Member::template propertyGet<&T::get_TypeName>(u"TypeName", id::TypeName),
                Member::template propertyGet<&T::get_Local>(u"Local", id::Local),
                Member::template propertyPut<&T::put_Local>(u"Local", id::Local),
                Member::template propertyGet<&T::get_Value>(u"Value", id::Value),
                Member::template propertyPut<&T::put_Value>(u"Value", id::Value),
            });
    }

    // The reading every ParseValues shares: E_POINTER, E_PENDING for a composite without all its
    // components, then the text stored (stripped as the rules say) and read into the fields.
    HRESULT ReadValues(const BSTR& strText, int* nParseResult, const ValueRules& rules,
                       std::initializer_list<ValueField> fields, bool componentsPresent = true)
    {
        if (!nParseResult)
            return E_POINTER;
        if (!componentsPresent)
            return E_PENDING;
        m_strValue = strText.text();
        *nParseResult = ValueField::readValueText(m_strValue, !m_strTypeWord.empty(), rules, fields);
        return S_OK;
    }

    // Creates a record component by ProgID; it stays missing when that fails. A component the composite
    // owns gets the composite as its parent, so that its changes reach the composite.
    template <typename I>
    void CreateComponent(const char16_t* progId, com::ComPtr<I>& component, bool reportsToThis)
    {
        ClassCache::create(progId, component);
        if (component && reportsToThis)
            component->put_Parent(this->selfItem());
    }

    // A component accessor: E_POINTER, E_PENDING for a missing component, else the component.
    template <typename I>
    static HRESULT HandOut(const com::ComPtr<I>& component, I** ppComponent)
    {
        if (!ppComponent)
            return E_POINTER;
        *ppComponent = nullptr;
        if (!component)
            return E_PENDING;
        return component->QueryInterface(com::interfaceId<I>(), reinterpret_cast<void**>(ppComponent));
    }

    IData* selfData() { return static_cast<Interface*>(this); }

    // 1 after a parsed LOCAL, 0 after a declaration without it; a put stores its value.
    int m_nLocal = 0;
    std::u16string m_strStorageClass;
    std::u16string m_strTypeWord;
    // The last text given to ParseValues, stripped where the class strips.
    std::u16string m_strValue;
    int m_nDimension = 0;
};

} // namespace kvshared
