#pragma once
// Saving a user's file in pieces: the bytes go to a temporary file in the same folder as they come, and
// commit() flushes it and renames it over the target, so that a failure at any step, or a writer dropped
// before commit(), leaves the old file as it was. Every save and every download of the suite replaces its file
// through this one writer: by a path, or by a name in a folder opened before (OpenedFolder), where nothing is
// done through a link.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

class OpenedFolder;

class SafeSaveWriter {
public:
    // What the temporary file's own letters replace in its name.
    static constexpr std::string_view kTemporaryMarks = "XXXXXX";
    // asTarget: a replaced file keeps its mode, owner and group, a new one gets what the umask allows.
    // ownerOnly: the file is left readable and writable by its owner alone, for files that hold secrets.
    enum class Permissions { asTarget, ownerOnly };
    // The times a file takes when it is committed: by default its access time is that of its making, its
    // modification time that of the commit.
    struct Times {
        timespec accessed{0, UTIME_OMIT};
        timespec modified{0, UTIME_NOW};
    };

    SafeSaveWriter() = default;
    ~SafeSaveWriter();
    SafeSaveWriter(SafeSaveWriter&& other) noexcept;
    SafeSaveWriter& operator=(SafeSaveWriter&& other) noexcept;
    SafeSaveWriter(const SafeSaveWriter&) = delete;
    SafeSaveWriter& operator=(const SafeSaveWriter&) = delete;

    // Makes the temporary file; false, with the reason in error (when given), for a read-only target (as
    // Windows refused to overwrite a file with the read-only attribute) or a folder that takes no file.
    // A target that is a symbolic link stands for the file it points to: that file is replaced (or made, when
    // the link dangles), the link stays; a link that LinkRule refuses (another's, in a folder others may write)
    // is refused with its reason. Temporaries that killed writers left for the same file go first.
    bool open(const std::filesystem::path& target, std::string* error = nullptr,
              Permissions permissions = Permissions::asTarget);
    // The same for the entry name of folder, which no step leaves: a name that is a link, a folder, a pipe, a
    // device or anything but a plain file is refused, here and again by commit(). Messages name the file as
    // shown.
    bool open(const OpenedFolder& folder, std::string_view name, const std::filesystem::path& shown,
              std::string* error = nullptr, Permissions permissions = Permissions::asTarget);
    bool isOpen() const { return m_descriptor >= 0; }
    // False once a write has failed, with the reason in error (when given); commit() then fails too.
    bool append(std::string_view bytes, std::string* error = nullptr);
    void setTimes(const Times& times) { m_times = times; }
    // Flushes the bytes and puts them in the target's place; on failure the temporary file goes and the
    // target is untouched.
    bool commit(std::string* error = nullptr);

    // Gives the file open as descriptor the mode of the file it replaces, and its owner and group where this user
    // may give them (else its group alone), so that a replacement changes nothing of who may read or write it.
    static bool giveModeOfReplaced(int descriptor, const struct stat& replaced);
    // Makes a fresh temporary beside the entry name of folder, readable by its owner alone and locked as a live
    // writer's: its descriptor, with its name in the folder in temporary, or -1 with errno.
    static int createTemporary(const OpenedFolder& folder, std::string_view name, std::string& temporary);
    // Removes the temporaries of the entry name of folder that no live writer holds: those of writers that were
    // killed.
    static void removeLeftTemporaries(const OpenedFolder& folder, std::string_view name);

private:
    void discard();
    // Why the entry may not be replaced; empty when it may.
    std::string refusalOfTarget() const;
    bool giveTargetsPermissions();
    void startWriteback();

    // The folder's own descriptor, the target's name in it and the target as messages name it.
    int m_folder = -1;
    std::string m_name;
    std::filesystem::path m_shown;
    Permissions m_permissions = Permissions::asTarget;
    Times m_times;
    std::string m_temporary;
    int m_descriptor = -1;
    int m_writeError = 0;
    // Bytes written to the temporary file, and where those not yet handed to the disk begin.
    off_t m_written = 0;
    off_t m_writebackStart = 0;
};

} // namespace platform
