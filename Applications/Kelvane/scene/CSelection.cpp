/*
 * Two ways to match selected points: equality over all four fields, by which a list finds its
 * entries, and a comparison of the names alone, which leaves the indices to the caller, as when
 * movements are renumbered.
 */
#include "Applications/Kelvane/scene/CSelection.h"

#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

CSelection::CSelection(std::string module, std::string routine, int movement, int point)
    : m_strModule(std::move(module)), m_strRoutine(std::move(routine)), m_nMovement(movement), m_nPoint(point)
{
}

bool CSelection::operator==(const CSelection& other) const
{
    return kvtext::AsciiText::EqualNoCase(m_strModule, other.m_strModule) &&
           kvtext::AsciiText::EqualNoCase(m_strRoutine, other.m_strRoutine) && m_nMovement == other.m_nMovement &&
           m_nPoint == other.m_nPoint;
}

bool CSelection::IsInSameRoutine(const CSelection& other) const
{
    return m_strModule == other.m_strModule && m_strRoutine == other.m_strRoutine;
}

} // namespace kelvane
