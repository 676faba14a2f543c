#pragma once
// An IEnumVARIANT over a snapshot of values taken when the collection hands it out.

#include "Platform/Com/EnumVariant.h"
#include "Platform/Com/ObjectRoot.h"

#include <memory>
#include <vector>

namespace com {

class VariantEnumerator : public ObjectRoot, public IEnumVARIANT {
public:
    explicit VariantEnumerator(std::vector<VARIANT> values, std::size_t position = 0);

    static HRESULT create(std::vector<VARIANT> values, IUnknown** enumerator);
    static std::span<const InterfaceEntry> interfaceMap();

    HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumVARIANT** clone) override;

private:
    // Clones share the snapshot and keep their own position.
    std::shared_ptr<const std::vector<VARIANT>> m_values;
    std::size_t m_position;
};

} // namespace com
