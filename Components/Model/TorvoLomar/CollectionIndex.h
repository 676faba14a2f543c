#pragma once
// What the collections share: reading the Index of Item, handing out an enumerator over their elements, and
// walking a collection interface.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/ComPtr.h"

#include <vector>

namespace torvolomar {

class CollectionIndex {
public:
    // A number from VT_I2, VT_I4, VT_INT, VT_UINT or a reference to a VARIANT of one of these; E_POINTER
    // for a null reference, E_INVALIDARG for any other kind.
    static HRESULT GetIndexFromVariant(const VARIANT& index, LONG& number);
    // The 1-based position checked against the count: E_INVALIDARG below 1, E_FAIL past the end.
    static HRESULT CheckPosition(LONG position, std::size_t count);
    // A new enumerator over the elements, each as VT_DISPATCH.
    template <typename Element>
    static HRESULT NewEnum(const std::vector<com::ComPtr<Element>>& elements, IUnknown** ppEnum)
    {
        std::vector<VARIANT> values;
        values.reserve(elements.size());
        for (const com::ComPtr<Element>& element : elements)
            values.emplace_back(static_cast<IDispatch*>(element.get()));
        return NewEnum(std::move(values), ppEnum);
    }
    static HRESULT NewEnum(std::vector<VARIANT> values, IUnknown** ppEnum);
    // The elements of a collection interface by 1-based position; works on any server's collection.
    template <typename Element, typename Collection>
    static std::vector<com::ComPtr<Element>> Elements(Collection* collection)
    {
        std::vector<com::ComPtr<Element>> elements;
        LONG count = 0;
        if (!collection || FAILED(collection->get_Count(&count)))
            return elements;
        for (LONG index = 1; index <= count; ++index) {
            com::ComPtr<Element> element;
            if (SUCCEEDED(collection->get_Item(VARIANT(index), element.put())) && element)
                elements.push_back(element);
        }
        return elements;
    }
};

} // namespace torvolomar
