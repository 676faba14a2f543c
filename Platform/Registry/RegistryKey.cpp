/*
 * Holds one key of a hive's tree: subkeys in a vector sorted by folded name and found by binary
 * search, values in a vector with a hash map from folded name to index. Methods here that alter
 * the key call markChanged, so that the next save writes the tree anew instead of copying its old
 * text. A new one must do the same, and keep m_values and m_valueIndex in step.
 */
#include "Platform/Registry/RegistryKey.h"

#include "Platform/Files/NameCase.h"

#include <algorithm>

namespace platform::registry {

RegistryKey::RegistryKey(std::string name) : m_name(std::move(name))
{
}

std::vector<RegistryKey::Subkey>::const_iterator RegistryKey::subkeyPosition(const std::u16string& foldedName) const
{
    return std::lower_bound(m_subkeys.begin(), m_subkeys.end(), foldedName,
                            [](const Subkey& subkey, const std::u16string& name) { return subkey.foldedName < name; });
}

// The search gives the first name not less than the one sought, which may be another name or the
// end: among "a" and "c", "b" lands on "c".
bool RegistryKey::isSubkeyAt(std::vector<Subkey>::const_iterator position, const std::u16string& foldedName) const
{
    return position != m_subkeys.end() && position->foldedName == foldedName;
}

RegistryKey* RegistryKey::subkey(std::string_view name) const
{
    const std::u16string folded = NameCase::folded(name);
    const auto found = subkeyPosition(folded);
    return isSubkeyAt(found, folded) ? found->key.get() : nullptr;
}

RegistryKey& RegistryKey::ensureSubkey(std::string_view name, bool* created)
{
    std::u16string folded = NameCase::folded(name);
    const auto found = subkeyPosition(folded);
    const bool missing = !isSubkeyAt(found, folded);
    if (created)
        *created = missing;
    if (!missing)
        return *found->key;
    auto made = std::make_unique<RegistryKey>(std::string(name));
    made->m_parent = this;
    markChanged();
    // found is still valid, as markChanged leaves this vector alone. Inserting may move the
    // elements, but the returned reference is to the heap object, which stays put.
    return *m_subkeys.insert(found, Subkey{std::move(folded), std::move(made), {}})->key;
}

bool RegistryKey::removeSubkey(std::string_view name)
{
    const std::u16string folded = NameCase::folded(name);
    const auto found = subkeyPosition(folded);
    if (!isSubkeyAt(found, folded))
        return false;
    m_subkeys.erase(found);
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
    // Must come before the append, while the size is still the slot the new value will get.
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
    // Later values have moved down one slot: with a, b, c at 0, 1, 2, removing b turns c's entry
    // from 2 into 1.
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

// A key not kept has no key above it kept either, which ends the walk at the first such key: a subkey's place is
// looked up only when the key turns from kept to changed.
void RegistryKey::markChanged()
{
    // The early stop relies on a save marking a key kept only after the subkeys below it.
    for (RegistryKey* key = this; key && key->m_kept; key = key->m_parent) {
        key->m_kept = false;
        if (key->m_parent)
            key->m_parent->placeOf(*key).kept = false;
    }
}

// The subkey must be in m_subkeys, as the position found is not checked. Going through an index
// gives write access where subkeyPosition returns a const iterator.
KeptTextPlace& RegistryKey::placeOf(const RegistryKey& subkey)
{
    const auto position = subkeyPosition(NameCase::folded(subkey.m_name));
    return m_subkeys[static_cast<std::size_t>(position - m_subkeys.begin())].place;
}

} // namespace platform::registry
