#pragma once
// The one file every file of a command passes through: made by mkstemp ("Mox<process id>.XXXXXX") in the private
// per-user folder, never in a shared one, and removed when the command ends, whichever way it ends. A folder of
// the same name form holds the copies a drag hands to another program. A process that was killed cannot remove
// its own: the next one to make a transfer file or folder removes those of processes that have gone.

#include <filesystem>

namespace torvoftp {

class TransferFile {
public:
    TransferFile() = default;
    ~TransferFile();
    TransferFile(const TransferFile&) = delete;
    TransferFile& operator=(const TransferFile&) = delete;

    bool create();
    // A folder in place of the file, removed with everything in it.
    bool createFolder();
    void remove();
    const std::filesystem::path& path() const { return m_path; }

private:
    static void removeThoseOfEndedProcesses(const std::filesystem::path& folder);
    // The pattern of a new name in the private folder, those of ended processes removed; empty when that
    // folder cannot be had.
    std::string newNamePattern();

    std::filesystem::path m_path;
};

} // namespace torvoftp
