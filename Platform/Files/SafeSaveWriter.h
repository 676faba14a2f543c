#pragma once
// Saving a user's file in pieces: the bytes go to a temporary file in the same folder as they come, and
// commit() flushes it and renames it over the target, so that a failure at any step, or a writer dropped
// before commit(), leaves the old file as it was.

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

class SafeSaveWriter {
public:
    // What mkostemp replaces with the temporary file's own letters.
    static constexpr std::string_view kTemporaryMarks = "XXXXXX";
    // asTarget: a replaced file keeps its mode, owner and group, a new one gets what the umask allows.
    // ownerOnly: the file is left readable and writable by its owner alone, for files that hold secrets.
    enum class Permissions { asTarget, ownerOnly };

    SafeSaveWriter() = default;
    ~SafeSaveWriter();
    SafeSaveWriter(SafeSaveWriter&& other) noexcept;
    SafeSaveWriter& operator=(SafeSaveWriter&& other) noexcept;
    SafeSaveWriter(const SafeSaveWriter&) = delete;
    SafeSaveWriter& operator=(const SafeSaveWriter&) = delete;

    // Makes the temporary file; false, with the reason in error (when given), for a read-only target (as
    // Windows refused to overwrite a file with the read-only attribute) or a folder that takes no file.
    // A target that is a symbolic link stands for the file it points to: that file is replaced (or made, when
    // the link dangles), the link stays. Temporaries that killed writers left for the same file go first.
    bool open(const std::filesystem::path& target, std::string* error = nullptr,
              Permissions permissions = Permissions::asTarget);
    bool isOpen() const { return m_descriptor >= 0; }
    // False once a write has failed, with the reason in error (when given); commit() then fails too.
    bool append(std::string_view bytes, std::string* error = nullptr);
    // Flushes the bytes and puts them in the target's place; on failure the temporary file goes and the
    // target is untouched.
    bool commit(std::string* error = nullptr);

    // Gives the file open as descriptor the mode of the file it replaces, and its owner and group where this user
    // may give them (else its group alone), so that a replacement changes nothing of who may read or write it.
    static bool giveModeOfReplaced(int descriptor, const struct stat& replaced);

private:
    void discard();
    static int createLockedTemporary(const std::filesystem::path& target, std::string& temporary);

    bool giveTargetsPermissions();
    void startWriteback();

    std::filesystem::path m_target;
    Permissions m_permissions = Permissions::asTarget;
    std::string m_temporary;
    int m_descriptor = -1;
    int m_writeError = 0;
    // Bytes written to the temporary file, and where those not yet handed to the disk begin.
    off_t m_written = 0;
    off_t m_writebackStart = 0;
};

} // namespace platform
