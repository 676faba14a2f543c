#pragma once
// A key of a hive: subkeys by case-insensitive name (in the order the registry enumerates them) and values
// in the order they were first set. Names keep the case they were created with.

#include "Platform/Registry/RegistryValue.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::registry {

class RegistryKey {
public:
    explicit RegistryKey(std::string name = {});

    const std::string& name() const { return m_name; }

    RegistryKey* subkey(std::string_view name) const;
    // The subkey, made when missing; created tells which.
    RegistryKey& ensureSubkey(std::string_view name, bool* created = nullptr);
    bool removeSubkey(std::string_view name);
    std::vector<const RegistryKey*> subkeys() const;
    // Each subkey in the order of subkeys(), without a list made of them: a save visits every key of the hive.
    template <typename Visit> void forEachSubkey(Visit&& visit) const
    {
        for (const auto& entry : m_subkeys)
            visit(*entry.second);
    }
    bool hasSubkeys() const { return !m_subkeys.empty(); }

    const RegistryValue* value(std::string_view name) const;
    // Replaces the data of a value in its place (keeping its name's case), or appends a new value.
    void setValue(std::string_view name, DWORD type, std::vector<BYTE> data);
    bool removeValue(std::string_view name);
    const std::vector<RegistryValue>& values() const { return m_values; }

    void clear();

private:
    // The index of the value of that name, or the number of values when there is none.
    std::size_t valueIndex(std::string_view name) const;

    std::string m_name;
    std::map<std::u16string, std::unique_ptr<RegistryKey>> m_subkeys; // by folded name
    std::vector<RegistryValue> m_values;
    // The index of each value by folded name: a key may hold many thousands of values, and reading a hive
    // sets each of them.
    std::unordered_map<std::u16string, std::size_t> m_valueIndex;
};

} // namespace platform::registry
