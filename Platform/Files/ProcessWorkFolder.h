#pragma once
// A folder that one process keeps for itself beside those of other processes of the suite: <prefix><pid> in a
// shared parent folder. A process that is killed cannot clean up after itself, so the next one that makes its
// own folder removes those whose process no longer runs, and SIGTERM or SIGINT remove the folder on the way out.

#include <filesystem>
#include <string>

namespace platform {

class ProcessWorkFolder {
public:
    // <parent>/<prefix><pid of this process>; not made by this call.
    static std::filesystem::path pathFor(const std::filesystem::path& parent, const std::string& prefix);
    // Removes the <prefix><pid> folders of parent whose process has ended, and the <prefix><pid>.<name> ones
    // of a process that keeps several; a folder of a running process, or one whose process cannot be told, is
    // kept.
    static void removeThoseOfEndedProcesses(const std::filesystem::path& parent, const std::string& prefix);
    // The folder is removed when this process exits normally or ends on SIGTERM or SIGINT (unless those were
    // ignored when it started). One folder per process: a later call replaces the earlier one.
    static void removeWhenProcessEnds(const std::filesystem::path& folder);
};

} // namespace platform
