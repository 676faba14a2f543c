#pragma once
// Says in the frame's status bar what the program is busy with, for as long as it lives.

#include <string>

namespace kelvane {

class ITextEditingFrame;

class StatusBarMessage {
public:
    // Without a frame nothing is shown.
    StatusBarMessage(ITextEditingFrame* frame, const std::string& text);
    ~StatusBarMessage();
    StatusBarMessage(const StatusBarMessage&) = delete;
    StatusBarMessage& operator=(const StatusBarMessage&) = delete;

private:
    ITextEditingFrame* m_frame;
};

} // namespace kelvane
