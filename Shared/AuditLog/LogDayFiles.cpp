/*
 * Names day files by local date and removes those whose name carries a date up to a cut-off. Dates
 * are handled as numbers of the form YYYYMMDD, so numeric order is calendar order. The number
 * cutOffDate yields is what deleteOldFiles expects, and it passes it to isOld for each listed
 * file.
 */
#include "Shared/AuditLog/LogDayFiles.h"

#include "Platform/Files/DirectoryListing.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"

#include <cstdlib>
#include <system_error>

namespace kvshared {

namespace {

// Names whose first eight characters read as a number outside this range are no dated day files.
constexpr long earliestDate = 18000000;
// Exclusive, like the lower bound: 21059999 is the largest number isOld accepts.
constexpr long latestDate = 21060000;
constexpr std::size_t dateLength = 8;
constexpr long secondsPerDay = 86400;

std::tm localDate(std::time_t time)
{
    std::tm date{};
    localtime_r(&time, &date);
    return date;
}

long dateNumber(const std::tm& date)
{
    // tm_year counts from 1900 and tm_mon from 0: 3 February 2026 gives 2026 * 10000 + 2 * 100 + 3
    // = 20260203.
    return (date.tm_year + 1900L) * 10000 + (date.tm_mon + 1) * 100 + date.tm_mday;
}

} // namespace

std::string LogDayFiles::dayFileName(std::time_t time)
{
    const std::tm date = localDate(time);
    return platform::NumberText::format("%d%02d%02d.LOG", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

long LogDayFiles::cutOffDate(std::time_t now, long days)
{
    return dateNumber(localDate(now - static_cast<std::time_t>(days) * secondsPerDay));
}

bool LogDayFiles::isOld(const std::string& fileName, long cutOffDate)
{
    const std::string leading = fileName.substr(0, dateLength);
    // strtol stops at the first character that is no digit and gives 0 when there is none:
    // "2026.LOG" reads as 2026 and "NOTES.LO" as 0, both below the range.
    const long number = std::strtol(leading.c_str(), nullptr, 10);
    return number > earliestDate && number < latestDate && number <= cutOffDate;
}

void LogDayFiles::deleteOldFiles(const std::filesystem::path& folder, long cutOffDate, const std::string& question,
                                 const std::string& caption)
{
    deleteOldFiles(folder, "*.LOG", cutOffDate, question, caption, [](const std::filesystem::path& file) {
        platform::PromptService::current().messageBox(
            "Failed to erase log-file: " + file.filename().string() + "\n", "Message", MB_ICONWARNING);
    });
}

void LogDayFiles::deleteOldFiles(const std::filesystem::path& folder, std::string_view pattern, long cutOffDate,
                                 const std::string& question, const std::string& caption,
                                 const std::function<void(const std::filesystem::path&)>& reportUndeletable)
{
    bool confirmed = false;
    for (const std::filesystem::path& file : platform::DirectoryListing::list(folder, pattern)) {
        if (!isOld(file.filename().string(), cutOffDate))
            continue;
        if (!confirmed) {
            // Asked before the first removal, so any answer but Yes leaves the folder untouched.
            if (platform::PromptService::current().messageBox(question, caption, MB_YESNO | MB_ICONWARNING) != IDYES)
                return;
            confirmed = true;
        }
        // With an error_code, remove returns false instead of throwing, so one stubborn file does
        // not stop the loop. A file that has vanished since the listing also gives false and is
        // reported.
        std::error_code error;
        if (!std::filesystem::remove(file, error))
            reportUndeletable(file);
    }
}

} // namespace kvshared
