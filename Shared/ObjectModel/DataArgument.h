#pragma once
// One data argument of an instruction: an inline data object of the argument's type, or the text written in
// its place (as a rule the name of a declaration), at most one of the two set.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/ComPtr.h"

#include <string>
#include <string_view>

namespace kvshared {

class DataArgument {
public:
    using IItem = TORVOLOMARLib::IItem;
    using IData = TORVOLOMARLib::IData;

    // A text the class of progId reads as a value becomes the inline value, with owner as its parent; any
    // other text becomes the name, also when the class cannot be created. False for a text with a quote it
    // does not close (nothing is set) and for an inline value without IItem (the value then stays set).
    bool Parse(std::u16string_view text, const char16_t* progId, IItem* owner);

    // The inline value, or the declaration the name resolves to through owner's parent (none: S_OK, null).
    template <typename I>
    HRESULT Get(const char16_t* typeName, IItem* owner, IItem* parent, I** out) const
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        com::ComPtr<IUnknown> found = Resolve(typeName, owner, parent);
        if (found)
            found->QueryInterface(com::interfaceId<I>(), reinterpret_cast<void**>(out));
        return S_OK;
    }

    // A named data object becomes the name, an unnamed one the inline value. E_POINTER for a null value or
    // one without IItem, S_FALSE (nothing changed) for one that is not data of typeName; S_OK when stored.
    HRESULT Put(IUnknown* newValue, const char16_t* typeName);

    // The inline value's text, else the name, else "<exp>".
    std::u16string Text() const;
    bool IsSet() const { return m_value || !m_name.empty(); }
    void Clear();

    const std::u16string& name() const { return m_name; }
    IData* value() const { return m_value.get(); }

private:
    com::ComPtr<IUnknown> Resolve(const char16_t* typeName, IItem* owner, IItem* parent) const;

    com::ComPtr<IData> m_value;
    std::u16string m_name;
};

} // namespace kvshared
