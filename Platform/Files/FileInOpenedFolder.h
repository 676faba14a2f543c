#pragma once
// One file below a folder that the user or a setting names (the factory root, a folder the user picked): that
// folder is reached by LinkRule's walk, every folder below it is entered without following a link, and the file
// is then checked, read and replaced by its name in the folder so reached. A link swapped in for the file or for
// any folder on the way after that (while a question is shown) leads no step anywhere else, and
// isStillReached() tells the swap of a folder. A file that is a link, a pipe, a device or anything but a plain
// file is refused and named.

#include "Platform/Files/LinkRule.h"
#include "Platform/Files/OpenedFolder.h"

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform {

class FileInOpenedFolder {
public:
    // The file base/relative; nothing, with the reason naming the part, when base cannot be opened or a folder of
    // relative is missing, no folder or a link. relative must name a file below base, without "." or "..".
    static std::optional<FileInOpenedFolder> open(const std::filesystem::path& base,
                                                  const std::filesystem::path& relative, std::string& reason);

    // base/relative, as messages name the file.
    const std::filesystem::path& path() const { return m_path; }
    // The file's own status when it is a plain file; nothing, with the reason, otherwise.
    std::optional<struct stat> status(std::string& reason) const;
    // Its bytes, no more than maxBytes; nothing, with the reason, for any file but a plain one.
    std::optional<std::string> read(std::size_t maxBytes, std::string& reason) const;
    // Replaces it or makes it, as SafeSaveWriter does, with the times given.
    bool replace(std::string_view bytes, const SafeSaveWriter::Times& times, std::string& reason) const;
    // Whether the file's path still leads, through no link, to the folder opened; false, with the reason, once
    // a folder on the way was moved or swapped for a link.
    bool isStillReached(std::string& reason) const;
    // The file as a step that goes on in its folder takes it, the folder handed over.
    LinkRule::Reached reached() && { return {std::move(m_folder), m_name, m_path, false, {}}; }

private:
    FileInOpenedFolder(std::filesystem::path base, std::filesystem::path relative, OpenedFolder folder)
        : m_base(std::move(base)), m_relative(std::move(relative)), m_path(m_base / m_relative),
          m_name(m_relative.filename().native()), m_folder(std::move(folder))
    {
    }
    static std::optional<OpenedFolder> folderOf(const std::filesystem::path& base,
                                                const std::filesystem::path& relative, std::string& reason);

    std::filesystem::path m_base;
    std::filesystem::path m_relative;
    std::filesystem::path m_path;
    std::string m_name;
    OpenedFolder m_folder;
};

} // namespace platform
