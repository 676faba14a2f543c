/*
 * Counts nested begins and gathers one outcome for them all, handed out when the outermost one
 * ends.
 */
#include "Applications/Kelvane/modeldoc/CommandTextEdits.h"

#include <utility>

namespace kelvane {

std::optional<CommandTextEdits::Outcome> CommandTextEdits::End()
{
    // An End without a Begin leaves the depth at 0.
    if (m_depth == 0 || --m_depth > 0)
        return std::nullopt;
    return std::exchange(m_outcome, {});
}

void CommandTextEdits::CountWrite()
{
    if (m_depth > 0)
        m_outcome.wrote = true;
}

bool CommandTextEdits::Refuse(const com::ComError& error)
{
    if (m_depth == 0)
        return false;
    if (!m_outcome.refusal)
        m_outcome.refusal = error;
    return true;
}

} // namespace kelvane
