#include "Applications/Kelvane/document/StatusBarMessage.h"

#include "Applications/Kelvane/document/ITextEditingFrame.h"

namespace kelvane {

StatusBarMessage::StatusBarMessage(ITextEditingFrame* frame, const std::string& text) : m_frame(frame)
{
    if (m_frame)
        m_frame->SetStatusText(text);
}

StatusBarMessage::~StatusBarMessage()
{
    if (m_frame)
        m_frame->SetStatusText("");
}

} // namespace kelvane
