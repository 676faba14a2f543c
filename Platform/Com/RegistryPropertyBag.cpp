/*
 * Keeps each property as one text value under a single registry key. Write turns a value into text
 * and stores it; Read fetches the text and converts it to the kind the caller's VARIANT already
 * has.
 */
#include "Platform/Com/RegistryPropertyBag.h"

#include "Platform/Com/RegistryText.h"

namespace com {

std::span<const InterfaceEntry> RegistryPropertyBag::interfaceMap()
{
    static constexpr InterfaceEntry map[] = {interfaceEntry<RegistryPropertyBag, IPropertyBag>()};
    return map;
}

HRESULT RegistryPropertyBag::Read(LPCOLESTR name, VARIANT* value)
{
    if (!name || !value)
        return E_POINTER;
    const std::optional<std::u16string> stored = RegistryText::read(m_root, m_keyPath, name);
    if (!stored)
        return E_INVALIDARG;
    // Taken before value is overwritten; an empty VARIANT asks for no kind and gets the text.
    const VARTYPE wanted = value->vt();
    VARIANT text{BSTR(*stored)};
    if (wanted == VT_EMPTY || wanted == VT_BSTR) {
        *value = std::move(text);
        return S_OK;
    }
    // Converting into a local leaves the caller's value untouched on failure.
    VARIANT converted;
    const HRESULT hr = text.ChangeTypeTo(wanted, converted);
    if (FAILED(hr))
        return hr;
    *value = std::move(converted);
    return S_OK;
}

HRESULT RegistryPropertyBag::Write(LPCOLESTR name, const VARIANT& value)
{
    if (!name)
        return E_POINTER;
    VARIANT text;
    // VT_NULL and objects have no text form, so they fail here and nothing is stored.
    const HRESULT hr = value.ChangeTypeTo(VT_BSTR, text);
    if (FAILED(hr))
        return hr;
    return RegistryText::write(m_root, m_keyPath, std::u16string(text.bstrVal().view()), name) == ERROR_SUCCESS
               ? S_OK
               : E_FAIL;
}

} // namespace com
