#pragma once
// The user log of the main frame when no change-log server is installed: the lines of the output window's
// message tab, one text file per day (YYYYMMDD.TXT) in the log folder, and the offer to delete old ones.

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace kelvane {

class CLogFile {
public:
    // $XDG_STATE_HOME/kelvane/Logfiles.
    static std::filesystem::path defaultFolder();
    // "YYYYMMDD.TXT" for the local date at the time given.
    static std::string dailyFileName(std::time_t time);

    explicit CLogFile(std::filesystem::path folder = defaultFolder());

    // Makes the log folder; an existing one is no error. False when it cannot be made.
    bool CreateFolder() const;
    const std::filesystem::path& folder() const { return m_folder; }

    // False when the log is off (days below 1) or the day's file cannot be opened; else the day's file is open
    // for appending, made when missing.
    bool OpenDailyLog(std::time_t now = std::time(nullptr));
    bool AppendLine(const std::string& text);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    // Asks once, at the first daily file older than the days, whether to delete old files; Yes deletes them.
    void DeleteLogs(std::time_t now = std::time(nullptr));

    // Age in days after which daily files are offered for deletion; 0 or less switches the log file off.
    int m_nNoOfDays = 0;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path m_folder;
    std::unique_ptr<std::FILE, FileCloser> m_file;
};

} // namespace kelvane
