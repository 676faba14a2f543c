#include "Platform/Registry/RegistryKey.h"

#include "Platform/Files/NameCase.h"

namespace platform::registry {

RegistryKey::RegistryKey(std::string name) : m_name(std::move(name))
{
}

RegistryKey* RegistryKey::subkey(std::string_view name) const
{
    const auto found = m_subkeys.find(NameCase::folded(name));
    return found == m_subkeys.end() ? nullptr : found->second.get();
}

RegistryKey& RegistryKey::ensureSubkey(std::string_view name, bool* created)
{
    auto& slot = m_subkeys[NameCase::folded(name)];
    if (created)
        *created = !slot;
    if (!slot) {
        slot = std::make_unique<RegistryKey>(std::string(name));
        slot->m_parent = this;
        markChanged();
    }
    return *slot;
}

bool RegistryKey::removeSubkey(std::string_view name)
{
    if (m_subkeys.erase(NameCase::folded(name)) == 0)
        return false;
    markChanged();
    return true;
}

std::vector<const RegistryKey*> RegistryKey::subkeys() const
{
    std::vector<const RegistryKey*> keys;
    keys.reserve(m_subkeys.size());
    forEachSubkey([&](const RegistryKey& subkey) { keys.push_back(&subkey); });
    return keys;
}

std::size_t RegistryKey::valueIndex(std::string_view name) const
{
    const auto found = m_valueIndex.find(NameCase::folded(name));
    return found == m_valueIndex.end() ? m_values.size() : found->second;
}

const RegistryValue* RegistryKey::value(std::string_view name) const
{
    const std::size_t index = valueIndex(name);
    return index < m_values.size() ? &m_values[index] : nullptr;
}

void RegistryKey::setValue(std::string_view name, DWORD type, std::vector<BYTE> data)
{
    markChanged();
    const std::size_t index = valueIndex(name);
    if (index < m_values.size()) {
        m_values[index].type = type;
        m_values[index].data = std::move(data);
        return;
    }
    m_valueIndex.emplace(NameCase::folded(name), m_values.size());
    m_values.push_back(RegistryValue{std::string(name), type, std::move(data)});
}

bool RegistryKey::removeValue(std::string_view name)
{
    const std::size_t index = valueIndex(name);
    if (index >= m_values.size())
        return false;
    markChanged();
    m_valueIndex.erase(NameCase::folded(m_values[index].name));
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(index));
    for (auto& [folded, position] : m_valueIndex) {
        if (position > index)
            --position;
    }
    return true;
}

void RegistryKey::clear()
{
    markChanged();
    m_subkeys.clear();
    m_values.clear();
    m_valueIndex.clear();
}

void RegistryKey::setKeptTextPlace(const KeptTextPlace& place)
{
    m_keptTextPlace = place;
    m_kept = true;
}

// A key not kept has no key above it kept either, which ends the walk at the first such key.
void RegistryKey::markChanged()
{
    for (RegistryKey* key = this; key && key->m_kept; key = key->m_parent)
        key->m_kept = false;
}

} // namespace platform::registry
