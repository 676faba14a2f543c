/*
 * Hands out an item through a raw, uncounted pointer, which has to be cleared with cut() before
 * the item is destroyed.
 */
#include "Shared/ObjectModel/CItemLink.h"

#include "Platform/Com/ComObject.h"

namespace kvshared {

std::span<const com::InterfaceEntry> CItemLink::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CItemLink, IItemLink>(),
        com::interfaceEntryVia<CItemLink, IUnknown, IItemLink>(),
    };
    return map;
}

HRESULT CItemLink::create(TORVOLOMARLib::IItem* item, com::ComPtr<CItemLink>& link)
{
    com::ComPtr<com::ComObject<CItemLink>> created;
    const HRESULT hr = com::ComObject<CItemLink>::create(created, item);
    link = created.get();
    return hr;
}

HRESULT CItemLink::GetLinkedItem(TORVOLOMARLib::IItem** item)
{
    if (!item)
        return E_POINTER;
    *item = m_item;
    if (!m_item)
        return S_FALSE;
    // The link owns no reference, so the one the caller will release has to be added here.
    m_item->AddRef();
    return S_OK;
}

} // namespace kvshared
