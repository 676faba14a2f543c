#pragma once
// Says in the frame's status bar what the program is busy with, for as long as it lives.

#include <string>

namespace kelvane {

class IFrameBars;

class StatusBarMessage {
public:
    StatusBarMessage(IFrameBars& bars, const std::string& text);
    ~StatusBarMessage();
    StatusBarMessage(const StatusBarMessage&) = delete;
    StatusBarMessage& operator=(const StatusBarMessage&) = delete;

private:
    IFrameBars& m_bars;
};

} // namespace kelvane
