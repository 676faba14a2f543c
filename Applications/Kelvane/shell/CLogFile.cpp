/*
 * Keeps a text log with one file per day in a folder and offers old day files for deletion.
 * AppendLine writes only after OpenDailyLog has succeeded. The day is fixed at that call, so lines
 * added after midnight go to the same file until it is called again. m_nNoOfDays governs both
 * opening and deletion and must be set before either.
 */
#include "Applications/Kelvane/shell/CLogFile.h"

#include "Platform/Files/StandardLocations.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/AuditLog/LogDayFiles.h"

#include <system_error>

namespace kelvane {

namespace {

const char* const questionStart = "A log-file older than";
const char* const questionEnd = "days has been found.\nDo you want to delete old logfiles ?";
const char* const questionCaption = "Information";
const char* const eraseFailure = "Failed to erase log-file";
const char* const eraseFailureCaption = "Warning";

} // namespace

std::filesystem::path CLogFile::defaultFolder()
{
    return platform::StandardLocations::stateFolder() / "Logfiles";
}

std::string CLogFile::dailyFileName(std::time_t time)
{
    // Whatever extension the shared name has gives way to .TXT, the pattern DeleteLogs searches
    // for.
    return std::filesystem::path(kvshared::LogDayFiles::dayFileName(time)).replace_extension(".TXT").string();
}

CLogFile::CLogFile(std::filesystem::path folder) : m_folder(std::move(folder))
{
}

bool CLogFile::CreateFolder() const
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    // create_directories also returns false for a folder that already exists, so the answer comes
    // from looking at the path afterwards.
    return std::filesystem::is_directory(m_folder, error);
}

bool CLogFile::OpenDailyLog(std::time_t now)
{
    // Closing first means that a refused or failed opening leaves no earlier day's file in use.
    Close();
    if (m_nNoOfDays < 1)
        return false;
    // Binary: the callers' lines carry their own CR LF.
    m_file.reset(std::fopen((m_folder / dailyFileName(now)).c_str(), "ab"));
    return IsOpen();
}

bool CLogFile::AppendLine(const std::string& text)
{
    if (!IsOpen())
        return false;
    std::fseek(m_file.get(), 0, SEEK_END);
    // Flushed after each line, so that a later crash of the program does not lose it.
    return std::fwrite(text.data(), 1, text.size(), m_file.get()) == text.size() && std::fflush(m_file.get()) == 0;
}

void CLogFile::Close()
{
    m_file.reset();
}

void CLogFile::DeleteLogs(std::time_t now)
{
    if (m_nNoOfDays <= 0)
        return;
    const std::string question = std::string(questionStart) + " " + std::to_string(m_nNoOfDays) + " " + questionEnd;
    kvshared::LogDayFiles::deleteOldFiles(
        m_folder, "*.TXT", kvshared::LogDayFiles::cutOffDate(now, m_nNoOfDays), question, questionCaption,
        [](const std::filesystem::path& file) {
            platform::PromptService::current().messageBox(std::string(eraseFailure) + ": " + file.string() + "\n",
                                                          eraseFailureCaption, MB_ICONWARNING);
        });
}

} // namespace kelvane
