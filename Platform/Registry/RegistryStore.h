#pragma once
// The process's view of the registry store: open handles, the predefined roots, and one HiveFile per hive
// file. Names are UTF-8 here; Registry.cpp converts the text of the ...A and ...W calls.

#include "Platform/Registry/HiveFile.h"
#include "Platform/Registry/RegistryChange.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/RegistryKeyHandle.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

class RegistryStore {
public:
    static RegistryStore& instance();

    LONG createKey(HKEY key, std::string_view subKey, HKEY* result, DWORD* disposition);
    LONG openKey(HKEY key, std::string_view subKey, HKEY* result);
    LONG closeKey(HKEY key);
    LONG queryValue(HKEY key, std::string_view name, RegistryValue* value);
    LONG setValue(HKEY key, std::string_view name, DWORD type, std::vector<BYTE> data);
    LONG enumValue(HKEY key, DWORD index, RegistryValue* value);
    LONG enumKey(HKEY key, DWORD index, std::string* name);
    LONG deleteValue(HKEY key, std::string_view name);
    LONG deleteKey(HKEY key, std::string_view subKey);
    LONG deleteTree(HKEY key, std::string_view subKey);
    // Applies the changes below a predefined root as one write: readers see the store before or after them,
    // and nothing is written when the result is what was there.
    LONG apply(HKEY root, const std::vector<RegistryChange>& changes);

    // "path:line: what is wrong" of the last hive file that did not parse, or "refused path: reason; ..." of the
    // last hive file or store folder refused; empty when there was none.
    std::string lastLoadError() const;

private:
    RegistryStore() = default;

    std::optional<RegistryKeyHandle> location(HKEY key) const;
    // The handle's key and the names of subKey below it.
    LONG locate(HKEY key, std::string_view subKey, RegistryKeyHandle* where, std::vector<std::string>* subPath) const;
    HiveFile& hive(RegistryKeyHandle::Hive which);
    // The key of the handle in the hive's current contents (predefined roots always exist), or null.
    const RegistryKey* currentKey(const RegistryKeyHandle& handle);
    LONG readKey(HKEY key, const RegistryKey** found);
    // Applies change to the handle's key in the newest contents of its hive, and saves what it modified.
    LONG updateKey(const RegistryKeyHandle& location,
                   const std::function<LONG(RegistryKey& key, bool* modified)>& change);
    HKEY newHandle(const RegistryKeyHandle& location, const std::vector<std::string>& subPath);
    LONG removeKey(HKEY key, std::string_view subKey, bool withSubkeys);
    // Whether the change altered the tree.
    static bool applyOne(RegistryKey& base, const RegistryChange& change, const std::vector<std::string>& path);
    // The tree below path as hive text (empty when it is missing), to compare a tree before and after.
    static std::string treeText(const RegistryKey& base, const std::vector<std::string>& path);
    static bool isWithin(const std::vector<std::string>& path,
                         const std::vector<std::pair<std::vector<std::string>, std::string>>& trees);
    // Runs a write with the hive's lock held, then the store's mutex.
    LONG writing(HKEY key, const std::function<LONG()>& work);
    static std::optional<std::vector<std::string>> splitPath(std::string_view subKey);
    static const RegistryKey* find(const RegistryKey& root, const std::vector<std::string>& path);
    static RegistryKey* find(RegistryKey& root, const std::vector<std::string>& path);

    mutable std::mutex m_mutex;
    std::set<HKEY> m_handles;
    std::map<std::string, std::unique_ptr<HiveFile>> m_hives; // by file path
    std::string m_folderVariables;                           // the variables the store folder was found from
    std::array<HiveFile*, 2> m_folderHives {};               // of that folder, per hive; none to look it up
    std::string m_lastLoadError;
};

} // namespace platform::registry
