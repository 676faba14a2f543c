/*
 * Adds time-stamped lines to the user log pane and, when a log file is set, to that file.
 */
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"

#include "Applications/Kelvane/shell/CLogFile.h"
#include "Platform/Text/NumberText.h"

namespace kelvane {

COutputMessagesWnd::COutputMessagesWnd(QWidget* parent)
    : COutputPane(parent), m_clock([] { return std::time(nullptr); })
{
}

std::string COutputMessagesWnd::TimeStamped(std::time_t time, const std::string& text)
{
    std::tm local{};
    localtime_r(&time, &local);
    // Local time: 9:05:07 gives "09:05.07: " before the text.
    return platform::NumberText::format("%02d:%02d.%02d: ", local.tm_hour, local.tm_min, local.tm_sec) + text;
}

void COutputMessagesWnd::AppendMessage(const std::string& text)
{
    // One clock reading serves both the stamp and the choice of daily log, so the two agree even
    // at midnight.
    const std::time_t now = m_clock();
    const std::string line = TimeStamped(now, text);
    AppendText(line);
    if (m_pLogFile && m_pLogFile->OpenDailyLog(now)) {
        m_pLogFile->AppendLine(line);
        m_pLogFile->Close();
    }
}

} // namespace kelvane
