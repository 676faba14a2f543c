#pragma once
// An item's reference to its parent. A parent built on the item templates is held through its link and not
// kept alive; once it has gone the item is one without a parent. Any other parent is held counted, as
// nothing tells when it goes.

#include "Shared/ObjectModel/ItemLink.h"

#include "Platform/Com/ComPtr.h"

namespace kvshared {

class ParentReference {
public:
    void set(TORVOLOMARLib::IItem* parent);
    // The parent while it lives, held for the caller; null without one.
    com::ComPtr<TORVOLOMARLib::IItem> get() const;

private:
    com::ComPtr<IItemLink> m_link;
    com::ComPtr<TORVOLOMARLib::IItem> m_counted;
};

} // namespace kvshared
