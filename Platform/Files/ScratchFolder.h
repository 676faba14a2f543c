#pragma once
// A private folder for the files of one step that must not outlive it (the converted copy of a program that a
// save writes before it replaces the file): scratch-<pid>.<letters> in the user's runtime folder, removed with
// what it holds when the object goes. A process killed meanwhile (kill -9, a crash) cannot remove it, and the
// copy of the program would stay, so each new scratch folder first removes those whose process has ended.

#include <filesystem>
#include <string>

namespace platform {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when the folder could not be made; error() then says why.
    bool isValid() const { return !m_path.empty(); }
    const std::string& error() const { return m_error; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::string m_error;
};

} // namespace platform
