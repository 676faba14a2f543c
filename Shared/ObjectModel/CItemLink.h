#pragma once
// The link object an item hands to its children; the item cuts it as it goes.

#include "Shared/ObjectModel/ItemLink.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ObjectRoot.h"

namespace kvshared {

class CItemLink : public com::ObjectRoot, public IItemLink {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    static HRESULT create(TORVOLOMARLib::IItem* item, com::ComPtr<CItemLink>& link);

    HRESULT GetLinkedItem(TORVOLOMARLib::IItem** item) override;
    void cut() { m_item = nullptr; }

protected:
    explicit CItemLink(TORVOLOMARLib::IItem* item) : m_item(item) {}

private:
    TORVOLOMARLib::IItem* m_item;
};

} // namespace kvshared
