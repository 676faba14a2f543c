/*
 * Decides in set which of two ways holds the parent, and get follows that choice.
 */
#include "Shared/ObjectModel/ParentReference.h"

namespace kvshared {

void ParentReference::set(TORVOLOMARLib::IItem* parent)
{
    com::ComPtr<IItemLink> link;
    com::ComPtr<IItemLinkSource> source;
    if (parent && SUCCEEDED(parent->QueryInterface(IID_IItemLinkSource, source.putVoid())) && source)
        source->GetItemLink(link.put());
    m_link = link;
    // At most one of the two members is non-null, so setting a null parent clears both.
    m_counted = link ? nullptr : parent;
}

com::ComPtr<TORVOLOMARLib::IItem> ParentReference::get() const
{
    if (!m_link)
        return m_counted;
    com::ComPtr<TORVOLOMARLib::IItem> parent;
    m_link->GetLinkedItem(parent.put());
    return parent;
}

} // namespace kvshared
