#pragma once
// A key of a hive: subkeys by case-insensitive name (in the order the registry enumerates them) and values
// in the order they were first set. Names keep the case they were created with. Each key also knows whether its
// tree is still as the hive's text of the last save has it (KeptHiveText), and where its subkeys' trees are there.

#include "Platform/Registry/RegistryValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::registry {

// Where a subkey's tree, its own lines and its subkeys' trees, lies in the hive's kept text (KeptHiveText): from
// the start of its key's tree, so that a tree copied whole to another place stays right for every key inside it.
// kept is false for a subkey made since that text, and for one that changed or has a key below it that changed.
struct KeptTextPlace {
    std::size_t start = 0;
    std::size_t length = 0;
    bool kept = false;
};

class RegistryKey {
public:
    explicit RegistryKey(std::string name = {});
    // Subkeys point back at their key, so a key stays where it was made.
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    const std::string& name() const { return m_name; }

    RegistryKey* subkey(std::string_view name) const;
    // The subkey, made when missing; created tells which.
    RegistryKey& ensureSubkey(std::string_view name, bool* created = nullptr);
    bool removeSubkey(std::string_view name);
    std::vector<const RegistryKey*> subkeys() const;
    // Each subkey in the order of subkeys(), without a list made of them: a hive written whole visits every key.
    template <typename Visit> void forEachSubkey(Visit&& visit) const
    {
        for (const Subkey& subkey : m_subkeys)
            visit(std::as_const(*subkey.key));
    }
    // Each subkey with its place in the kept text. The place is held beside the subkey, not in it, so that a save
    // passes the thousands of subkeys of a key that did not change without reaching into each of them.
    template <typename Visit> void forEachSubkeyAndPlace(Visit&& visit)
    {
        for (Subkey& subkey : m_subkeys)
            visit(*subkey.key, subkey.place);
    }
    bool hasSubkeys() const { return !m_subkeys.empty(); }

    const RegistryValue* value(std::string_view name) const;
    // Replaces the data of a value in its place (keeping its name's case), or appends a new value.
    void setValue(std::string_view name, DWORD type, std::vector<BYTE> data);
    bool removeValue(std::string_view name);
    const std::vector<RegistryValue>& values() const { return m_values; }

    void clear();

    // Whether the key's tree is as the kept text has it, as its place tells for a subkey.
    bool isKept() const { return m_kept; }
    // The key's tree was written into the kept text; its place, for a subkey, is set by its key's walk.
    void markKept() { m_kept = true; }

private:
    struct Subkey {
        std::u16string foldedName;
        std::unique_ptr<RegistryKey> key;
        KeptTextPlace place;
    };

    // The subkey of that folded name, or where it goes among the others.
    std::vector<Subkey>::const_iterator subkeyPosition(const std::u16string& foldedName) const;
    bool isSubkeyAt(std::vector<Subkey>::const_iterator position, const std::u16string& foldedName) const;
    // A key's kept text holds the trees of its subkeys, so a change is marked on the key and every key above it,
    // each in itself and in its place.
    void markChanged();
    KeptTextPlace& placeOf(const RegistryKey& subkey);
    // The index of the value of that name, or the number of values when there is none.
    std::size_t valueIndex(std::string_view name) const;

    std::string m_name;
    // In the order of their folded names, which the registry enumerates them in. Held side by side, so that a save
    // passes over the subkeys of a key with thousands of them without chasing a pointer from each to the next;
    // a hive is read in that order, so each subkey read goes at the end.
    std::vector<Subkey> m_subkeys;
    std::vector<RegistryValue> m_values;
    // The index of each value by folded name: a key may hold many thousands of values, and reading a hive
    // sets each of them.
    std::unordered_map<std::u16string, std::size_t> m_valueIndex;
    RegistryKey* m_parent = nullptr;
    bool m_kept = false;
};

} // namespace platform::registry
