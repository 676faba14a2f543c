#pragma once
// The property bag a host keeps a control's properties in: one registry key, one string value per property
// (values of other kinds are stored as their text and converted back to the kind the reader asks for).

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/PersistPropertyBag.h"
#include "Platform/Registry/Registry.h"

#include <string>

namespace com {

class RegistryPropertyBag : public ObjectRoot, public IPropertyBag {
public:
    RegistryPropertyBag(HKEY root, std::u16string keyPath) : m_root(root), m_keyPath(std::move(keyPath)) {}

    static std::span<const InterfaceEntry> interfaceMap();

    HRESULT Read(LPCOLESTR name, VARIANT* value) override;
    // E_FAIL when the store cannot be written.
    HRESULT Write(LPCOLESTR name, const VARIANT& value) override;

private:
    HKEY m_root;
    std::u16string m_keyPath;
};

} // namespace com
