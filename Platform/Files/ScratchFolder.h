#pragma once
// A private folder for the files of one step that must not outlive it (the converted copy of a program that a
// save writes before it replaces the file): a hidden .kelvane-scratch.<letters> beside the file the step is for,
// readable by its owner alone, removed with what it holds when the object goes. Beside the file, the copy lies on
// the disk that must take the file anyway, so a full runtime folder or one of another user stops no save. A
// process killed meanwhile (kill -9, a crash) cannot remove it; it holds a lock on its folder while it lives,
// so the next scratch folder made beside it removes those whose lock is free.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& besideFile);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when the folder could not be made; error() then says why.
    bool isValid() const { return !m_path.empty(); }
    const std::string& error() const { return m_error; }
    const std::filesystem::path& path() const { return m_path; }
    // Makes the empty file name in the folder, readable and writable by its owner alone (a save that replaces it
    // keeps that mode); its path, or an empty one, with the reason in error(), when it cannot be made.
    std::filesystem::path makeFile(std::string_view name);

private:
    std::filesystem::path m_path;
    std::string m_error;
    // The folder's own descriptor, which holds its lock.
    int m_folder = -1;
};

} // namespace platform
