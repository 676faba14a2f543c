#pragma once
// Saving a user's file: a temporary file in the same folder, flushed and renamed over the target,
// so that a failure at any step leaves the old file as it was.

#include "Platform/Files/SafeSaveWriter.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class SafeSave {
public:
    // False on failure, with the reason in error (when given); the target is then untouched. A read-only
    // target is not replaced, as Windows refused to overwrite a file with the read-only attribute.
    // A link as target replaces the file it points to, where LinkRule lets it be followed; see SafeSaveWriter
    // for the permissions.
    static bool write(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr,
                      SafeSaveWriter::Permissions permissions = SafeSaveWriter::Permissions::asTarget);
    // Puts the folder's entries on disk, so that a file just made or renamed in it is there after a power cut.
    static void syncFolder(const std::filesystem::path& folder);
    // The Windows read-only attribute here: an existing file that the user may not write, or that has no
    // write permission for anyone (which the superuser would otherwise ignore).
    static bool isReadOnly(const std::filesystem::path& file);
    // Whether candidate is named as the temporary files that write() makes for target (one that a killed
    // writer left behind, when no write of target is under way).
    static bool isTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& candidate);
    // The name a temporary of target is made from: kTemporaryMarks stands for its own letters.
    static std::filesystem::path temporaryPatternOf(const std::filesystem::path& target);
    // Removes the temporaries of target that no live writer holds: those of writers that were killed.
    static void removeLeftTemporaries(const std::filesystem::path& target);
    // Makes copy a second name of file (a copy where the file system has no such names), replacing an older
    // copy in one step: at no instant is either name missing. A file that file names through a link is copied,
    // never given a second name, and a link that LinkRule refuses is refused. False, with the reason in error,
    // when no copy can be made; copy is then as it was.
    static bool keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy,
                         std::string* error = nullptr);
};

} // namespace platform
