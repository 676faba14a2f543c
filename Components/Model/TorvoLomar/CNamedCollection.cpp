/*
 * Keeps the elements in a map sorted by name and serves positions from a second, cached list in
 * the same order. Names are looked up in the map; positions and enumeration go through elements(),
 * which rebuilds the list when its size differs from the map's. Add, Clear and _Delete therefore
 * call changed() to empty that list and note the change. The key is the name nameOf reads at the
 * time of the call, so a later rename does not move an entry.
 */
#include "Components/Model/TorvoLomar/CNamedCollection.h"

#include "Components/Model/TorvoLomar/CDataCollection.h"
#include "Components/Model/TorvoLomar/CModuleCollection.h"
#include "Components/Model/TorvoLomar/CRoutineCollection.h"
#include "Components/Model/TorvoLomar/CollectionIndex.h"
#include "Shared/ObjectModel/ItemName.h"
#include "Shared/ObjectModel/TreeChanges.h"

namespace torvolomar {

template <typename T, typename Interface, typename Element>
std::span<const com::InterfaceEntry> CNamedCollection<T, Interface, Element>::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<T, Interface>(),
        com::interfaceEntryVia<T, IDispatch, Interface>(),
    };
    return map;
}

template <typename T, typename Interface, typename Element>
auto CNamedCollection<T, Interface, Element>::dispatchMembers() -> std::span<const Member>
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

template <typename T, typename Interface, typename Element>
HRESULT CNamedCollection<T, Interface, Element>::get_Count(LONG* nCount)
{
    if (!nCount)
        return E_POINTER;
    *nCount = static_cast<LONG>(m_elements.size());
    return S_OK;
}

template <typename T, typename Interface, typename Element>
HRESULT CNamedCollection<T, Interface, Element>::get__NewEnum(IUnknown** ppEnum)
{
    return CollectionIndex::NewEnum(elements(), ppEnum);
}

template <typename T, typename Interface, typename Element>
HRESULT CNamedCollection<T, Interface, Element>::get_Item(const VARIANT& Index, Element** ppElement)
{
    if (!ppElement)
        return E_POINTER;
    *ppElement = nullptr;
    LONG position = 0;
    const HRESULT hr = CollectionIndex::GetIndexFromVariant(Index, position);
    // Text counts as a name only when GetIndexFromVariant turns it down with E_INVALIDARG; text it
    // accepts selects by position. An unknown name gives S_OK and a null element.
    if (hr == E_INVALIDARG && Index.vt() == VT_BSTR) {
        const auto found = m_elements.find(Index.bstrVal().text());
        return found == m_elements.end() ? S_OK : found->second.copyTo(ppElement);
    }
    if (FAILED(hr))
        return hr;
    if (const HRESULT checked = CollectionIndex::CheckPosition(position, m_elements.size()); FAILED(checked))
        return checked;
    // Positions start at 1 and the list at 0: with three elements, position 3 reads entry 2.
    return elements()[position - 1].copyTo(ppElement);
}

template <typename T, typename Interface, typename Element>
HRESULT CNamedCollection<T, Interface, Element>::Add(Element* pElement)
{
    std::u16string name;
    if (!nameOf(pElement, name))
        return E_POINTER;
    // Comparing sizes cannot reveal a replacement: with one of three elements replaced both sizes
    // stay 3, and elements() would go on giving the old one if the list were not emptied here.
    changed();
    m_elements.insert_or_assign(std::move(name), com::ComPtr<Element>(pElement));
    return S_OK;
}

template <typename T, typename Interface, typename Element>
HRESULT CNamedCollection<T, Interface, Element>::Clear()
{
    // Holds the map's references until the method returns, so they are let go only when the
    // collection is already empty. The clear below is needed because a moved-from map has no
    // guaranteed content.
    const Elements released = std::move(m_elements);
    m_elements.clear();
    changed();
    return S_OK;
}

template <typename T, typename Interface, typename Element>
HRESULT CNamedCollection<T, Interface, Element>::_Delete(Element* pElement)
{
    std::u16string name;
    if (!nameOf(pElement, name))
        return E_POINTER;
    const auto found = m_elements.find(name);
    if (found == m_elements.end())
        return S_FALSE;
    // Keeps the element alive through erase and changed(), so its release finds the collection up
    // to date.
    const com::ComPtr<Element> released = found->second;
    m_elements.erase(found);
    changed();
    return S_OK;
}

template <typename T, typename Interface, typename Element>
const std::vector<com::ComPtr<Element>>& CNamedCollection<T, Interface, Element>::elements() const
{
    // The reference returned is to the cache itself, which the next change empties; a caller that
    // changes the collection while looping needs a copy.
    if (m_inOrder.size() != m_elements.size()) {
        m_inOrder.clear();
        m_inOrder.reserve(m_elements.size());
        for (const auto& entry : m_elements)
            m_inOrder.push_back(entry.second);
    }
    return m_inOrder;
}

template <typename T, typename Interface, typename Element>
bool CNamedCollection<T, Interface, Element>::NameOrder::operator()(const std::u16string& left,
                                                                     const std::u16string& right) const
{
    // The map takes two names as one key when neither comes before the other, so this also decides
    // which names replace each other.
    return kvshared::ItemName::before(left, right);
}

template <typename T, typename Interface, typename Element>
void CNamedCollection<T, Interface, Element>::changed()
{
    m_inOrder.clear();
    kvshared::TreeChanges::note();
}

template <typename T, typename Interface, typename Element>
bool CNamedCollection<T, Interface, Element>::nameOf(Element* pElement, std::u16string& name)
{
    // A null element and one without IItem both give false, which Add and _Delete answer with
    // E_POINTER.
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

// The member bodies are defined only in this source file, so a further collection type needs its
// own line here or its users will not link.
template class CNamedCollection<CModuleCollection, TORVOLOMARLib::IModuleCollection, TORVOLOMARLib::IModule>;
template class CNamedCollection<CRoutineCollection, TORVOLOMARLib::IRoutineCollection, TORVOLOMARLib::IRoutine>;
template class CNamedCollection<CDataCollection, TORVOLOMARLib::IDataCollection, TORVOLOMARLib::IData>;

} // namespace torvolomar
