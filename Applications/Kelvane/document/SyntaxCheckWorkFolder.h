#pragma once
// The compiler library writes its log into the Temp folder of the program path it is given, and reads its
// message files from that path. Each process gives it a private folder of its own in the per-user runtime
// folder, linking the program folder's message files, so that two editors checking at once never read each
// other's log. The folder is removed when the process ends, or by the next process when it was killed.

#include <filesystem>

namespace kelvane {

class SyntaxCheckWorkFolder {
public:
    // synchk-<pid> in the runtime folder; not made by this call.
    static std::filesystem::path Path();
    // Makes the folder with its Temp folder and links the program folder's message files into it; throws
    // std::runtime_error or std::filesystem::filesystem_error when it cannot.
    static std::filesystem::path Prepare(const std::filesystem::path& programFolder);
};

} // namespace kelvane
