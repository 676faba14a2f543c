#pragma once
// The named subfolders of a factory folder, read once and kept until something of what was read changes on
// disk, whoever changes it: another program, another instance, or this one through its own objects. A walk over
// every station and robot by index reads each file once instead of once per call. What was read is kept as the
// stamps of the folder, each subfolder and each file (device, inode, size and write time to the nanosecond).
// Where the kernel reports changes of the folders (FolderWatch), an answer is checked against those stamps only
// after a reported change; elsewhere (a network filesystem) at every call.

#include "Components/Factory/Plantree/FolderWatch.h"
#include "Components/Factory/Plantree/PlantreeDocument.h"

#include "Platform/Files/FileStamp.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace torvoplantree {

struct NamedFolder {
    std::string folder; // without a trailing "/"
    std::string name;
};

class NamedFolderCache {
public:
    // Reads the element's text of one file; empty when it cannot be read.
    using NameReader =
        std::function<std::string(PlantreeDocument& document, const std::string& file, const std::string& element)>;

    // Folders kept at most; beyond that the cache starts afresh, so that walking many roots cannot fill the
    // memory. A factory has a folder per station besides its root.
    static constexpr std::size_t maxFolders = 10'000;

    static NamedFolderCache& shared();

    // The subfolders of folder whose file fileName (any letter case) holds a non-empty text at nameElement, in
    // the order the folder lists.
    std::vector<NamedFolder> Subfolders(const std::string& folder, const std::string& fileName,
                                        const std::string& nameElement);

    // Puts reader in place of the one that reads the files, and gives back the one it replaces.
    NameReader exchangeReader(NameReader reader);

private:
    struct Subfolder {
        std::string folder;
        std::optional<platform::FileStamp> folderStamp;
        std::string file; // empty when the folder holds none
        std::optional<platform::FileStamp> fileStamp;
        std::string name;
    };
    struct Reading {
        std::optional<platform::FileStamp> folderStamp;
        std::vector<Subfolder> subfolders;
        // Every folder of the reading is watched; then, until a change is reported, nothing needs checking.
        bool watched = true;
        bool changeReported = false;
    };
    using Key = std::tuple<std::string, std::string, std::string>;

    NamedFolderCache();
    // previous: the last reading of the folder, whose unchanged subfolders are taken over; may be null.
    std::optional<Reading> Read(const Key& key, const Reading* previous);
    // earlier: the subfolder as the last reading found it; may be null.
    Subfolder ReadSubfolder(PlantreeDocument& document, const std::filesystem::path& path, const Key& key,
                            const Subfolder* earlier, bool& watched);
    static bool StillHolds(const std::string& folder, const Reading& reading);
    static bool StillHolds(const Subfolder& subfolder);
    static std::vector<NamedFolder> NamedOf(const Reading& reading);
    // Watches folder for the reading of key; false when it cannot be watched.
    bool Watch(const std::string& folder, const Key& key);
    void NoteReportedChanges();
    void Forget();

    std::mutex m_mutex;
    std::map<Key, Reading> m_readings;
    // The readings that each watched folder belongs to.
    std::map<std::string, std::set<Key>> m_readingsOfFolder;
    FolderWatch m_watch;
    NameReader m_reader;
};

} // namespace torvoplantree
