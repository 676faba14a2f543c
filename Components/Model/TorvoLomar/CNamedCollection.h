#pragma once
// The name-keyed collection of modules, routines and data: each element stored under the name it had when
// it was added, in name order (see ItemName::before), one element per name. T is the collection class,
// Interface its interface and Element the element interface.

#include "Components/Model/TorvoLomar/CollectionIndex.h"
#include "Shared/ObjectModel/ItemName.h"
#include "Shared/ObjectModel/TreeChanges.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace torvolomar {

template <typename T, typename Interface, typename Element>
class CNamedCollection : public com::ObjectRoot, public com::DispatchImpl<T, Interface> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<T, Interface>(),
            com::interfaceEntryVia<T, IDispatch, Interface>(),
        };
        return map;
    }
    using Member = com::DispatchMember<T>;
    static std::span<const Member> dispatchMembers()
    {
        namespace id = TORVOLOMARLib::dispid::ICollection;
        static constexpr Member members[] = {
            Member::template propertyGet<&T::get_Count>(u"Count", id::Count),
            Member::template propertyGet<&T::get__NewEnum>(u"_NewEnum", id::NewEnum),
            Member::template propertyGet<&T::get_Item>(u"Item", id::Item, u"Index"),
            Member::template method<&T::Add>(u"Add", id::Add, u"pItem"),
            Member::template method<&T::Clear>(u"Clear", id::Clear),
            Member::template method<&T::_Delete>(u"_Delete", id::Delete, u"pItem"),
        };
        return members;
    }

    HRESULT get_Count(LONG* nCount) override
    {
        if (!nCount)
            return E_POINTER;
        *nCount = static_cast<LONG>(m_elements.size());
        return S_OK;
    }
    HRESULT get__NewEnum(IUnknown** ppEnum) override { return CollectionIndex::NewEnum(elements(), ppEnum); }

    // A number selects by 1-based position in name order, a text by name, with case.
    HRESULT get_Item(const VARIANT& Index, Element** ppElement) override
    {
        if (!ppElement)
            return E_POINTER;
        *ppElement = nullptr;
        LONG position = 0;
        const HRESULT hr = CollectionIndex::GetIndexFromVariant(Index, position);
        if (hr == E_INVALIDARG && Index.vt() == VT_BSTR) {
            const auto found = m_elements.find(Index.bstrVal().text());
            return found == m_elements.end() ? S_OK : found->second.copyTo(ppElement);
        }
        if (FAILED(hr))
            return hr;
        if (const HRESULT checked = CollectionIndex::CheckPosition(position, m_elements.size()); FAILED(checked))
            return checked;
        return elements()[position - 1].copyTo(ppElement);
    }

    // Stores the element under its present name, in place of an element stored under that name.
    HRESULT Add(Element* pElement) override
    {
        std::u16string name;
        if (!nameOf(pElement, name))
            return E_POINTER;
        changed();
        m_elements.insert_or_assign(std::move(name), com::ComPtr<Element>(pElement));
        return S_OK;
    }
    HRESULT Clear() override
    {
        const Elements released = std::move(m_elements);
        m_elements.clear();
        changed();
        return S_OK;
    }
    // Removes what is stored under the element's name; S_FALSE when that name is not stored.
    HRESULT _Delete(Element* pElement) override
    {
        std::u16string name;
        if (!nameOf(pElement, name))
            return E_POINTER;
        const auto found = m_elements.find(name);
        if (found == m_elements.end())
            return S_FALSE;
        const com::ComPtr<Element> released = found->second;
        m_elements.erase(found);
        changed();
        return S_OK;
    }

    // The elements in name order.
    const std::vector<com::ComPtr<Element>>& elements() const
    {
        if (m_inOrder.size() != m_elements.size()) {
            m_inOrder.clear();
            m_inOrder.reserve(m_elements.size());
            for (const auto& entry : m_elements)
                m_inOrder.push_back(entry.second);
        }
        return m_inOrder;
    }

protected:
    CNamedCollection() = default;

private:
    struct NameOrder {
        bool operator()(const std::u16string& left, const std::u16string& right) const
        {
            return kvshared::ItemName::before(left, right);
        }
    };
    using Elements = std::map<std::u16string, com::ComPtr<Element>, NameOrder>;

    void changed()
    {
        m_inOrder.clear();
        kvshared::TreeChanges::note();
    }

    static bool nameOf(Element* pElement, std::u16string& name)
    {
        if (!pElement)
            return false;
        com::ComPtr<TORVOLOMARLib::IItem> item;
        if (FAILED(pElement->QueryInterface(TORVOLOMARLib::IID_IItem, item.putVoid())) || !item)
            return false;
        BSTR text;
        item->get_Name(&text);
        name = text.text();
        return true;
    }

    Elements m_elements;
    // The elements in name order, rebuilt after a change when asked for.
    mutable std::vector<com::ComPtr<Element>> m_inOrder;
};

} // namespace torvolomar
