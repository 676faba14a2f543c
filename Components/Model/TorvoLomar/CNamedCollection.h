#pragma once
// The name-keyed collection of modules, routines and data: each element stored under the name it had when
// it was added, in name order (see ItemName::before), one element per name. T is the collection class,
// Interface its interface and Element the element interface. The members are compiled once, in
// CNamedCollection.cpp, for the three collections.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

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
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<T>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_Count(LONG* nCount) override;
    HRESULT get__NewEnum(IUnknown** ppEnum) override;
    // A number selects by 1-based position in name order, a text by name, with case.
    HRESULT get_Item(const VARIANT& Index, Element** ppElement) override;
    // Stores the element under its present name, in place of an element stored under that name.
    HRESULT Add(Element* pElement) override;
    HRESULT Clear() override;
    // Removes what is stored under the element's name; S_FALSE when that name is not stored.
    HRESULT _Delete(Element* pElement) override;

    // The elements in name order.
    const std::vector<com::ComPtr<Element>>& elements() const;

protected:
    CNamedCollection() = default;

private:
    struct NameOrder {
        bool operator()(const std::u16string& left, const std::u16string& right) const;
    };
    using Elements = std::map<std::u16string, com::ComPtr<Element>, NameOrder>;

    void changed();
    static bool nameOf(Element* pElement, std::u16string& name);

    Elements m_elements;
    // The elements in name order, rebuilt after a change when asked for.
    mutable std::vector<com::ComPtr<Element>> m_inOrder;
};

} // namespace torvolomar
