#pragma once
// One hive file of the store, shared with other processes. Readers take the file as it stands (writers
// replace it whole, so it is always complete) and reload it when it changed; writers lock, reload, change,
// and replace the file. A file that does not parse is reported and kept beside the new one when the next
// write replaces it. Each write moves the file's modification time forward by at least a nanosecond, so that
// two writes within one tick of a coarse clock never look like the same file to a reader's reload check.
// A hive names the programs that the component layer starts, so a file, or a store folder, that OwnershipRule
// refuses is neither read nor written: the hive reads as empty and writes fail, until it is put right. The file
// is judged by what its opened descriptor shows, each time it is read again, so that a file swapped in between
// the look and the read, or while a server runs, is judged as well.

#include "Platform/Registry/HiveReader.h"
#include "Platform/Registry/KeptHiveText.h"
#include "Platform/Registry/RegistryKey.h"
#include "Platform/WinTypes.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform::registry {

class HiveFile {
public:
    // Told "path:line: what is wrong" of each file that does not parse, when it is loaded, and "refused path:
    // reason; ..." of a file or folder refused (once, until the reason changes).
    using FaultReport = std::function<void(const std::string& message)>;
    // change applies itself to the hive's root, sets *modified when it changed something, and returns a result.
    using Change = std::function<LONG(RegistryKey& root, bool* modified)>;

    HiveFile(std::filesystem::path path, std::string rootName, FaultReport reportLoadFault);

    const RegistryKey& current();
    // The caller holds lock(), taken before its own mutex so that readers are not held up by the wait.
    LONG update(const Change& change);
    std::filesystem::path lockPath() const { return m_path.string() + ".lock"; }

private:
    struct Identity {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified {};
        timespec changed {};
        bool operator==(const Identity& other) const;
    };

    void refresh();
    void replaceRoot(std::unique_ptr<RegistryKey> root);
    void load(int descriptor, const Identity& identity);
    void forgetLoadedFile();
    void markUnreadable();
    // Why the file of status, or the store folder, may not be trusted; empty when they may.
    std::string refusalOf(const struct stat& status) const;
    std::string folderRefusal() const;
    void refuse(const std::string& refusal);
    static void complain(const std::string& message);
    bool setBrokenFileAside();
    // Moves the new file's modification time past the one it replaced.
    void advanceModificationTime(const timespec& replaced);
    static Identity identityOf(const struct stat& status);

    std::filesystem::path m_path;
    std::string m_rootName;
    FaultReport m_reportLoadFault;
    std::unique_ptr<RegistryKey> m_root;
    KeptHiveText m_text; // of m_root
    std::optional<Identity> m_loaded; // the file m_root was read from; none forces a reload
    bool m_broken = false;            // the loaded file did not parse
    bool m_unreadable = false;        // the file exists but cannot be read: writing would lose it
    std::string m_refusal;            // why the file or its folder is not trusted; empty when they are
};

} // namespace platform::registry
