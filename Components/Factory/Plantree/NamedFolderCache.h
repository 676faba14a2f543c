#pragma once
// The named subfolders of a factory folder, read once and kept until something of what was read changes on
// disk. Every answer is checked against the disk first (the folder, each subfolder and each file read, by
// device, inode, size and write time to the nanosecond), so a change made by another program, another instance
// or this one through its own objects is seen at the next call, while an unchanged factory is never read again:
// a walk over every station and robot by index reads each folder once instead of once per call.

#include "Components/Factory/Plantree/PlantreeDocument.h"

#include "Platform/Files/FileStamp.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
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
    };
    using Key = std::tuple<std::string, std::string, std::string>;

    NamedFolderCache();
    // previous: the last reading of the folder, whose unchanged subfolders are taken over; may be null.
    std::optional<Reading> Read(const std::string& folder, const std::string& fileName, const std::string& nameElement,
                                const Reading* previous);
    // earlier: the subfolder as the last reading found it; may be null.
    Subfolder ReadSubfolder(PlantreeDocument& document, const std::filesystem::path& path,
                            const std::string& fileName, const std::string& nameElement, const Subfolder* earlier);
    static bool StillHolds(const std::string& folder, const Reading& reading);
    static bool StillHolds(const Subfolder& subfolder);
    static std::vector<NamedFolder> NamedOf(const Reading& reading);

    std::mutex m_mutex;
    std::map<Key, Reading> m_readings;
    NameReader m_reader;
};

} // namespace torvoplantree
