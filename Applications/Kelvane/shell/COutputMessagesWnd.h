#pragma once
// The output window's user log: time-stamped lines, also written to the daily log file while the main frame
// keeps one (that is, while no change-log server keeps the log).

#include "Applications/Kelvane/shell/COutputPane.h"

#include <ctime>
#include <functional>
#include <string>

namespace kelvane {

class CLogFile;

class COutputMessagesWnd : public COutputPane {
public:
    using Clock = std::function<std::time_t()>;

    explicit COutputMessagesWnd(QWidget* parent = nullptr);

    // "HH:MM.SS: " and the text, which carries its own line end.
    static std::string TimeStamped(std::time_t time, const std::string& text);

    void AppendMessage(const std::string& text);
    // Null: the lines stay in the window.
    void SetLogFile(CLogFile* logFile) { m_pLogFile = logFile; }
    void SetClock(Clock clock) { m_clock = std::move(clock); }

private:
    CLogFile* m_pLogFile = nullptr;
    Clock m_clock;
};

} // namespace kelvane
