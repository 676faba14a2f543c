/*
 * Answers registry calls from hive files, through handles that are turned back into a hive and a
 * path on each use. Reads take m_mutex, look the key up in the hive's current contents and copy
 * the answer out. Writes go through writing(), which holds the hive's file lock and then m_mutex
 * while HiveFile::update changes the tree; a modified flag tells whether there is anything to
 * save. Helpers such as location, hive and currentKey rely on the caller holding m_mutex. It is
 * not recursive, so work passed to writing() must not call the public methods.
 */
#include "Platform/Registry/RegistryStore.h"

#include "Platform/Files/NameCase.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Registry/HiveLock.h"
#include "Platform/Registry/HiveWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace platform::registry {

namespace {

using Hive = RegistryKeyHandle::Hive;

const std::vector<std::string> classesPath = {"SOFTWARE", "Classes"};

// Serves hive() twice: as the file's name, with ".reg" added, and as the root name given to
// HiveFile.
const char* hiveName(Hive which)
{
    return which == Hive::currentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::vector<std::string> joined(std::vector<std::string> path, const std::vector<std::string>& more)
{
    path.insert(path.end(), more.begin(), more.end());
    return path;
}

} // namespace

RegistryStore& RegistryStore::instance()
{
    static RegistryStore store;
    return store;
}

LONG RegistryStore::createKey(HKEY key, std::string_view subKey, HKEY* result, DWORD* disposition)
{
    // Most calls open a key that exists; they read the hive and leave the file alone.
    if (openKey(key, subKey, result) == ERROR_SUCCESS) {
        if (disposition)
            *disposition = REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    }
    // The mutex was released when openKey returned, so the handle may have been closed or the key
    // made by another process since. Everything is looked up again here, and created, not the
    // failed open, decides the disposition.
    return writing(key, [&] {
        RegistryKeyHandle where;
        std::vector<std::string> subPath;
        if (const LONG status = locate(key, subKey, &where, &subPath); status != ERROR_SUCCESS)
            return status;
        bool created = false;
        const LONG status = updateKey(where, [&](RegistryKey& start, bool* modified) {
            RegistryKey* key = &start;
            // Below a new key every further name is new too, so the last round settles created.
            // With "A\B\C" and only A present, B and C are made and it ends true.
            for (const std::string& name : subPath) {
                key = &key->ensureSubkey(name, &created);
                *modified = *modified || created;
            }
            return ERROR_SUCCESS;
        });
        if (status != ERROR_SUCCESS)
            return status;
        *result = newHandle(where, subPath);
        if (disposition)
            *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    });
}

LONG RegistryStore::openKey(HKEY key, std::string_view subKey, HKEY* result)
{
    std::lock_guard guard(m_mutex);
    RegistryKeyHandle where;
    std::vector<std::string> subPath;
    if (const LONG status = locate(key, subKey, &where, &subPath); status != ERROR_SUCCESS)
        return status;
    // ERROR_KEY_DELETED means the handle's own key is gone; ERROR_FILE_NOT_FOUND means that key
    // exists but has no such subkey.
    const RegistryKey* parent = currentKey(where);
    if (!parent)
        return ERROR_KEY_DELETED;
    if (!find(*parent, subPath))
        return ERROR_FILE_NOT_FOUND;
    *result = newHandle(where, subPath);
    return ERROR_SUCCESS;
}

LONG RegistryStore::closeKey(HKEY key)
{
    std::lock_guard guard(m_mutex);
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT)
        return ERROR_SUCCESS;
    // Erasing first tells whether the handle is open without reading through the pointer; only one
    // found in the set is deleted.
    if (m_handles.erase(key) == 0)
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

LONG RegistryStore::queryValue(HKEY key, std::string_view name, RegistryValue* value)
{
    std::lock_guard guard(m_mutex);
    // Points into the hive's contents, which a later call may replace, so the value is copied out
    // while the mutex is held.
    const RegistryKey* found = nullptr;
    if (const LONG status = readKey(key, &found); status != ERROR_SUCCESS)
        return status;
    const RegistryValue* stored = found->value(name);
    if (!stored)
        return ERROR_FILE_NOT_FOUND;
    *value = *stored;
    return ERROR_SUCCESS;
}

LONG RegistryStore::setValue(HKEY key, std::string_view name, DWORD type, std::vector<BYTE> data)
{
    return writing(key, [&] {
        const auto where = location(key);
        if (!where)
            return ERROR_INVALID_HANDLE;
        return updateKey(*where, [&](RegistryKey& target, bool* modified) {
        // Programs write their settings again and again; the file is only replaced when something changed.
        const RegistryValue* stored = target.value(name);
        // Type and bytes must both match: the same four bytes set as REG_DWORD over REG_BINARY are
        // a change.
        if (!stored || stored->type != type || stored->data != data) {
            target.setValue(name, type, std::move(data));
            *modified = true;
        }
        return ERROR_SUCCESS;
        });
    });
}

LONG RegistryStore::enumValue(HKEY key, DWORD index, RegistryValue* value)
{
    std::lock_guard guard(m_mutex);
    const RegistryKey* found = nullptr;
    if (const LONG status = readKey(key, &found); status != ERROR_SUCCESS)
        return status;
    // With three values, indexes 0 to 2 succeed and 3 ends the caller's loop. No position is kept
    // between calls, so a value added or removed meanwhile can shift the others.
    if (index >= found->values().size())
        return ERROR_NO_MORE_ITEMS;
    *value = found->values()[index];
    return ERROR_SUCCESS;
}

LONG RegistryStore::enumKey(HKEY key, DWORD index, std::string* name)
{
    std::lock_guard guard(m_mutex);
    const RegistryKey* found = nullptr;
    if (const LONG status = readKey(key, &found); status != ERROR_SUCCESS)
        return status;
    const auto subkeys = found->subkeys();
    if (index >= subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    *name = subkeys[index]->name();
    return ERROR_SUCCESS;
}

LONG RegistryStore::deleteValue(HKEY key, std::string_view name)
{
    return writing(key, [&] {
        const auto where = location(key);
        if (!where)
            return ERROR_INVALID_HANDLE;
        return updateKey(*where, [&](RegistryKey& target, bool* modified) {
            *modified = target.removeValue(name);
            return *modified ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
        });
    });
}

LONG RegistryStore::deleteKey(HKEY key, std::string_view subKey)
{
    return writing(key, [&] { return removeKey(key, subKey, false); });
}

LONG RegistryStore::deleteTree(HKEY key, std::string_view subKey)
{
    return writing(key, [&] {
        RegistryKeyHandle where;
        std::vector<std::string> subPath;
        // Only a subKey without names goes on to empty the handle's own key, which itself stays. A
        // failed locate goes to removeKey too, which repeats it and returns its status.
        if (locate(key, subKey, &where, &subPath) != ERROR_SUCCESS || !subPath.empty())
            return removeKey(key, subKey, true);
        return updateKey(where, [](RegistryKey& target, bool* modified) {
            *modified = target.hasSubkeys() || !target.values().empty();
            target.clear();
            return ERROR_SUCCESS;
        });
    });
}

LONG RegistryStore::apply(HKEY root, const std::vector<RegistryChange>& changes)
{
    // Every path is checked before anything changes: a batch is applied whole or not at all.
    std::vector<std::vector<std::string>> paths;
    for (const RegistryChange& change : changes) {
        auto path = splitPath(change.keyPath);
        // applyOne takes the last name off a deleteTree path, so an empty one must not get that
        // far. For other kinds it means the root itself.
        if (!path || (path->empty() && change.kind == RegistryChange::Kind::deleteTree))
            return ERROR_INVALID_PARAMETER;
        paths.push_back(std::move(*path));
    }
    return writing(root, [&] {
        const auto where = location(root);
        if (!where)
            return ERROR_INVALID_HANDLE;
        return updateKey(*where, [&](RegistryKey& base, bool* modified) {
            // A tree deleted and written again as it was is no change: such trees are compared whole, before
            // and after; a change outside them tells for itself. So a batch that leaves the store as it was
            // leaves the file alone.
            std::vector<std::pair<std::vector<std::string>, std::string>> replacedTrees;
            for (std::size_t i = 0; i < changes.size(); ++i) {
                // The text has to be taken before applyOne removes the tree. Once "A" is recorded,
                // a deletion of "A\B" is not, because the comparison of "A" covers it.
                if (changes[i].kind == RegistryChange::Kind::deleteTree && !isWithin(paths[i], replacedTrees))
                    replacedTrees.emplace_back(paths[i], treeText(base, paths[i]));
                // Deleting "A" and setting its only value again reports two changes here, but both
                // lie inside a recorded tree, so the comparison at the end decides.
                const bool changed = applyOne(base, changes[i], paths[i]);
                *modified = *modified || (changed && !isWithin(paths[i], replacedTrees));
            }
            for (const auto& [path, before] : replacedTrees)
                *modified = *modified || treeText(base, path) != before;
            return ERROR_SUCCESS;
        });
    });
}

bool RegistryStore::applyOne(RegistryKey& base, const RegistryChange& change, const std::vector<std::string>& path)
{
    if (change.kind == RegistryChange::Kind::deleteTree) {
        // The parent does the removing, so the last name is left off the search. A missing parent
        // means the tree is absent already, which is neither a change nor an error.
        RegistryKey* parent = find(base, std::vector<std::string>(path.begin(), path.end() - 1));
        return parent && parent->removeSubkey(path.back());
    }
    bool changed = false;
    RegistryKey* key = &base;
    for (const std::string& name : path) {
        bool created = false;
        key = &key->ensureSubkey(name, &created);
        changed = changed || created;
    }
    if (change.kind == RegistryChange::Kind::setValue) {
        const RegistryValue* stored = key->value(change.valueName);
        if (!stored || stored->type != change.type || stored->data != change.data) {
            key->setValue(change.valueName, change.type, change.data);
            changed = true;
        }
    }
    return changed;
}

std::string RegistryStore::treeText(const RegistryKey& base, const std::vector<std::string>& path)
{
    const RegistryKey* tree = find(base, path);
    return tree ? HiveWriter::write(*tree, tree->name()) : std::string();
}

bool RegistryStore::isWithin(const std::vector<std::string>& path,
                             const std::vector<std::pair<std::vector<std::string>, std::string>>& trees)
{
    // A path is within a tree when it starts with the tree's names. {"A"} covers {"A"} and {"A",
    // "B"} but not {"AB"}, as whole names are compared. The size test comes first because
    // std::equal reads as many names from path as top has.
    return std::any_of(trees.begin(), trees.end(), [&](const auto& tree) {
        const std::vector<std::string>& top = tree.first;
        const auto sameName = [](const std::string& left, const std::string& right) {
            return NameCase::equal(left, right);
        };
        return top.size() <= path.size() && std::equal(top.begin(), top.end(), path.begin(), sameName);
    });
}

// The mutex is first taken briefly, just to find which lock file belongs to the handle's hive, and
// released before the wait for that lock.
LONG RegistryStore::writing(HKEY key, const std::function<LONG()>& work)
{
    std::filesystem::path lockPath;
    {
        std::lock_guard guard(m_mutex);
        const auto where = location(key);
        if (!where)
            return ERROR_INVALID_HANDLE;
        m_folderHives = {};
        lockPath = hive(where->hive).lockPath();
    }
    // Taken without the store's mutex: a writer of another process that holds the lock delays this write
    // only, never the readers of this process.
    HiveLock lock(lockPath);
    if (!lock.held()) {
        std::cerr << "Kelvane registry: cannot lock " << lockPath.string() << ": " << std::strerror(errno) << std::endl;
        return ERROR_CANTWRITE;
    }
    // Declared after lock, so the mutex is released before the file lock. The handle may have been
    // closed during the wait, which is why each work function looks it up again.
    std::lock_guard guard(m_mutex);
    return work();
}

std::string RegistryStore::lastLoadError() const
{
    std::lock_guard guard(m_mutex);
    return m_lastLoadError;
}

std::optional<RegistryKeyHandle> RegistryStore::location(HKEY key) const
{
    if (key == HKEY_CURRENT_USER)
        return RegistryKeyHandle{Hive::currentUser, {}, true};
    if (key == HKEY_LOCAL_MACHINE)
        return RegistryKeyHandle{Hive::localMachine, {}, true};
    if (key == HKEY_CLASSES_ROOT)
        return RegistryKeyHandle{Hive::localMachine, classesPath, true};
    // Membership is checked before the pointer is read, so one that is not in the set is never
    // dereferenced.
    if (m_handles.count(key) == 0)
        return std::nullopt;
    return *key;
}

LONG RegistryStore::locate(HKEY key, std::string_view subKey, RegistryKeyHandle* where,
                           std::vector<std::string>* subPath) const
{
    const auto found = location(key);
    auto names = splitPath(subKey);
    if (!found)
        return ERROR_INVALID_HANDLE;
    if (!names)
        return ERROR_INVALID_PARAMETER;
    *where = *found;
    *subPath = std::move(*names);
    return ERROR_SUCCESS;
}

HiveFile& RegistryStore::hive(Hive which)
{
    // Tests point KELVANE_REGISTRY at a new folder each, so the folder follows the variables it is made of.
    // Reads take the folder remembered for them, which spares a start-up reading its profile a folder check
    // per value; writes look it up again, so that a folder removed meanwhile is made again before the save.
    std::string variables;
    for (const char* name : {"KELVANE_REGISTRY", "XDG_DATA_HOME", "HOME", "TMPDIR"}) {
        const char* value = std::getenv(name);
        // The '\0' keeps neighbouring values apart: without it "/a" followed by "b" would equal
        // "/ab" followed by an empty value. Unset and empty variables count as the same.
        variables.append(value ? value : "").push_back('\0');
    }
    HiveFile*& remembered = m_folderHives[which == Hive::currentUser ? 0 : 1];
    if (variables == m_folderVariables && remembered)
        return *remembered;
    // Both slots are cleared, or the other hive would still be served from the old folder.
    if (variables != m_folderVariables) {
        m_folderVariables = std::move(variables);
        m_folderHives = {};
    }
    const std::string path = (StandardLocations::registryFolder() / (std::string(hiveName(which)) + ".reg")).string();
    // Entries are never erased, so the raw pointers in m_folderHives stay valid, and a return to
    // an earlier folder finds the same HiveFile.
    auto& file = m_hives[path];
    if (!file)
        file = std::make_unique<HiveFile>(path, hiveName(which), [this](const std::string& message) {
            // Takes no lock, because HiveFile is used with m_mutex already held.
            m_lastLoadError = message;
        });
    remembered = file.get();
    return *file;
}

const RegistryKey* RegistryStore::currentKey(const RegistryKeyHandle& handle)
{
    // Read in place of a predefined root that the hive does not contain yet, such as
    // HKEY_CLASSES_ROOT without SOFTWARE\Classes, so that reading it finds nothing instead of
    // failing.
    static const RegistryKey emptyRoot;
    const RegistryKey* found = find(hive(handle.hive).current(), handle.path);
    return !found && handle.predefined ? &emptyRoot : found;
}

LONG RegistryStore::readKey(HKEY key, const RegistryKey** found)
{
    const auto where = location(key);
    if (!where)
        return ERROR_INVALID_HANDLE;
    *found = currentKey(*where);
    return *found ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

LONG RegistryStore::updateKey(const RegistryKeyHandle& location,
                              const std::function<LONG(RegistryKey& key, bool* modified)>& change)
{
    return hive(location.hive).update([&](RegistryKey& root, bool* modified) {
        RegistryKey* target = find(root, location.path);
        // The first write makes a missing predefined root, which counts as a modification by
        // itself. An ordinary handle's missing key was deleted and is not brought back.
        if (!target && location.predefined) {
            target = &root;
            for (const std::string& name : location.path)
                target = &target->ensureSubkey(name);
            *modified = true;
        }
        if (!target)
            return ERROR_KEY_DELETED;
        // A flag of its own, because deleteValue assigns false when it finds nothing, which would
        // wipe out the true set for a root just made.
        bool changed = false;
        const LONG status = change(*target, &changed);
        *modified = *modified || changed;
        return status;
    });
}

HKEY RegistryStore::newHandle(const RegistryKeyHandle& location, const std::vector<std::string>& subPath)
{
    // An empty subPath below HKEY_CLASSES_ROOT is still that root and keeps its mark; a named
    // subkey is an ordinary key that can be deleted.
    HKEY handle = new RegistryKeyHandle{location.hive, joined(location.path, subPath),
                                        location.predefined && subPath.empty()};
    m_handles.insert(handle);
    return handle;
}

LONG RegistryStore::removeKey(HKEY key, std::string_view subKey, bool withSubkeys)
{
    RegistryKeyHandle where;
    std::vector<std::string> subPath;
    if (const LONG status = locate(key, subKey, &where, &subPath); status != ERROR_SUCCESS)
        return status;
    const std::vector<std::string> path = joined(where.path, subPath);
    // The second test catches HKEY_CLASSES_ROOT with an empty subKey, whose path is not empty. The
    // first also guarantees a last name for the parent path to leave off.
    if (path.empty() || (where.predefined && subPath.empty()))
        return ERROR_ACCESS_DENIED;
    const std::vector<std::string> parentPath(path.begin(), path.end() - 1);
    // Starts from the hive's root instead of using updateKey: with an empty subKey the handle's
    // own key is removed, and its parent lies above the handle.
    return hive(where.hive).update([&](RegistryKey& root, bool* modified) {
        if (!find(root, where.path) && !where.predefined)
            return ERROR_KEY_DELETED;
        RegistryKey* parent = find(root, parentPath);
        const RegistryKey* target = parent ? parent->subkey(path.back()) : nullptr;
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        if (!withSubkeys && target->hasSubkeys())
            return ERROR_ACCESS_DENIED;
        *modified = parent->removeSubkey(path.back());
        return ERROR_SUCCESS;
    });
}

std::optional<std::vector<std::string>> RegistryStore::splitPath(std::string_view subKey)
{
    // Empty names are skipped, so "Settings\" names the same key as "Settings". A line break would
    // break the hive file's line structure, so such a name is refused.
    std::vector<std::string> names;
    // For "A\B" start is 0, 2 and then 4, past the size of 3, which ends the loop. A start equal
    // to the size gives one empty name, so an empty subKey yields an empty list, not a refusal.
    for (std::size_t start = 0; start <= subKey.size();) {
        const std::size_t end = std::min(subKey.find('\\', start), subKey.size());
        const std::string_view name = subKey.substr(start, end - start);
        if (name.find_first_of("\r\n") != std::string_view::npos)
            return std::nullopt;
        if (!name.empty())
            names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

const RegistryKey* RegistryStore::find(const RegistryKey& root, const std::vector<std::string>& path)
{
    const RegistryKey* key = &root;
    for (auto name = path.begin(); key && name != path.end(); ++name)
        key = key->subkey(*name);
    return key;
}

RegistryKey* RegistryStore::find(RegistryKey& root, const std::vector<std::string>& path)
{
    return const_cast<RegistryKey*>(find(static_cast<const RegistryKey&>(root), path));
}

} // namespace platform::registry
