#pragma once
// The audit log's day files, named YYYYMMDD.LOG for the local date, and the removal of old ones that both the
// log server and the change log offer: one question before the first old file, then every old file goes.

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kvshared {

class LogDayFiles {
public:
    // "YYYYMMDD.LOG" for the local date at the time given.
    static std::string dayFileName(std::time_t time);
    // The local date days × 86400 seconds before now, as the number YYYYMMDD.
    static long cutOffDate(std::time_t now, long days);
    // True when the first eight characters of the name read as a date of this era not after the cut-off.
    static bool isOld(const std::string& fileName, long cutOffDate);

    // Asks once (question, caption, Yes and No, warning icon) at the first old *.LOG file of the folder, in the
    // folder's listing order; on Yes deletes it and every further old file, reporting each that cannot go.
    static void deleteOldFiles(const std::filesystem::path& folder, long cutOffDate, const std::string& question,
                               const std::string& caption);
    // The same for the files matching pattern, with the caller's report of a file that cannot go.
    static void deleteOldFiles(const std::filesystem::path& folder, std::string_view pattern, long cutOffDate,
                               const std::string& question, const std::string& caption,
                               const std::function<void(const std::filesystem::path&)>& reportUndeletable);
};

} // namespace kvshared
