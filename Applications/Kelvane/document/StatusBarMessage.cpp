/*
 * Sets the text when constructed and empties it when destroyed; a text shown before is not brought
 * back.
 */
#include "Applications/Kelvane/document/StatusBarMessage.h"

#include "Applications/Kelvane/modeldoc/IFrameBars.h"

namespace kelvane {

StatusBarMessage::StatusBarMessage(IFrameBars& bars, const std::string& text) : m_bars(bars)
{
    m_bars.SetStatusText(text);
}

StatusBarMessage::~StatusBarMessage()
{
    m_bars.SetStatusText("");
}

} // namespace kelvane
