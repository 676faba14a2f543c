#pragma once
// A folder opened once and used through its descriptor from then on: its entries are listed, read, made and
// replaced by name relative to it, and no step goes through a link. A folder that is renamed, or replaced by a
// link, after it was opened therefore leads no step anywhere else. Names are plain names of the folder's own
// entries.

#include "Platform/Files/SafeSaveWriter.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform {

class OpenedFolder {
public:
    enum class Kind { missing, file, folder, link, other };
    struct Entry {
        std::string name;
        Kind kind = Kind::missing;
        // As the entry itself shows it: a link's are the link's own.
        struct stat status {};
    };

    ~OpenedFolder();
    OpenedFolder(OpenedFolder&& other) noexcept;
    OpenedFolder& operator=(OpenedFolder&& other) noexcept;
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    // The folder that holds file by its path: "." for a bare name.
    static std::filesystem::path folderOf(const std::filesystem::path& file);
    // The folder at path, the links in path followed as it is opened; nothing when it cannot be opened.
    static std::optional<OpenedFolder> open(const std::filesystem::path& folder);
    // The folder along relative ("SUB/DEEPER") below this one, entered one name at a time; nothing where a name
    // is missing, no folder, "." or "..", or a link.
    std::optional<OpenedFolder> below(const std::filesystem::path& relative) const;
    // The same, and why not in reason, naming the part of relative that stops the way as shownBase/part.
    std::optional<OpenedFolder> below(const std::filesystem::path& relative, const std::filesystem::path& shownBase,
                                      std::string& reason) const;
    // Whether both are the one folder, whatever it is named now.
    bool isSameFolderAs(const OpenedFolder& other) const;
    // Which folder it is, whatever it is named now: what a component that opens the folder by its name again
    // checks the folder it reached against.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity&) const = default;
    };
    std::optional<Identity> identity() const;

    // The folder's entries but "." and "..", in no order; nothing when the folder cannot be read.
    std::optional<std::vector<Entry>> entries() const;
    Entry entry(std::string_view name) const;

    // The bytes of file name, no more than maxBytes of them; nothing, with the reason, when it is no plain file
    // (a link is none), cannot be read or is larger.
    std::optional<std::string> readFile(std::string_view name, std::size_t maxBytes, std::string& reason) const;
    // The same, the reason naming the file as shown.
    std::optional<std::string> readFile(std::string_view name, const std::filesystem::path& shown,
                                        std::size_t maxBytes, std::string& reason) const;
    // The status of file name when it is a plain file; nothing, with the reason naming it as shown, when it is
    // missing, a link, a folder, a pipe, a device or anything else.
    std::optional<struct stat> plainFile(std::string_view name, const std::filesystem::path& shown,
                                         std::string& reason) const;
    // Replaces file name, or makes it, with bytes and the modification time modified: the bytes go to a
    // temporary file in this folder that is flushed and renamed over name, so that a failure at any step leaves
    // the old file. A replaced file keeps its mode; a read-only one, a link or any other entry that is no plain
    // file is not replaced. False with the reason.
    bool replaceFile(std::string_view name, std::string_view bytes, const timespec& modified,
                     std::string& reason) const;
    // The same with both times, the reason naming the file as shown.
    bool replaceFile(std::string_view name, const std::filesystem::path& shown, std::string_view bytes,
                     const SafeSaveWriter::Times& times, std::string& reason) const;
    bool makeFolder(std::string_view name) const;

    // Why entry name, a link, is refused.
    static std::string linkRefusal(std::string_view name);
    // A name of an entry of its own, no path: not empty, ".", "..", and without "/" or NUL.
    static bool isPlainName(std::string_view name);
    // For calls made relative to the folder (openat and its kind); it stays the folder's own.
    int descriptor() const { return m_descriptor; }
    // The folder as a path that any process of this user follows to it, whatever its name (/proc/<pid>/fd/<n>),
    // for a step that takes a path; it leads there only while this object lives.
    std::filesystem::path reachedThrough() const;

private:
    explicit OpenedFolder(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor = -1;
};

} // namespace platform
