#pragma once
// A private folder for the files of one step that must not outlive it (the converted copy of a program that a
// save writes before it replaces the file): a hidden .kelvane-scratch.<letters> beside the file the step is for,
// readable by its owner alone, removed with what it holds when the object goes. Beside the file, the copy lies on
// the disk that must take the file anyway, so a full runtime folder or one of another user stops no save.
// The folder beside the file may be writable by other users (a shared cell's folder): they may rename the scratch
// folder aside and put a link of its name in its place. So the folder is made in the file's folder opened once,
// and its name is never used again: its files are handed out as paths through its own descriptor
// (/proc/<pid>/fd/<n>/<name>), which lead into the folder made whatever becomes of its name, and are read back
// through that descriptor. A process killed meanwhile (kill -9, a crash) cannot remove it; it holds a lock on its
// folder while it lives, so the next scratch folder made beside it removes this user's ones whose lock is free.

#include "Platform/Files/OpenedFolder.h"

#include <filesystem>
#include <optional>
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
    bool isValid() const { return m_folder.has_value(); }
    const std::string& error() const { return m_error; }
    // The folder by its name beside the file: where it was made, not necessarily where it is now.
    const std::filesystem::path& path() const { return m_path; }
    // Makes the empty file name in the folder, readable and writable by its owner alone (a save that replaces it
    // keeps that mode); the path through the folder's descriptor that reaches it, for the steps that take a
    // path, or an empty one, with the reason alone in error() (the user knows no such file), when it cannot be
    // made.
    std::filesystem::path makeFile(std::string_view name);
    // The bytes of file name of the folder, read through its descriptor; nothing, with the reason, when it
    // cannot be read.
    std::optional<std::string> readFile(std::string_view name, std::string& reason) const;
    // A message that names a file of the folder (the copy handed out, or a temporary made beside it), reduced to
    // the reason it gives for it: the user knows neither. Any other message as it is.
    std::string reasonIn(std::string_view message) const;

private:
    std::optional<OpenedFolder> m_parent;
    std::optional<OpenedFolder> m_folder;
    std::string m_name;
    std::filesystem::path m_path;
    // The folder through its descriptor, as the paths handed out begin.
    std::filesystem::path m_reached;
    std::string m_error;
};

} // namespace platform
