/*
 * Tracks a brush number per applicator and holds triggered brush changes back until a paint line
 * takes them. An untriggered SetBrush goes straight into the brush array, a triggered one into the
 * event queue, and flushing moves the queue onto the movement and leaves it empty. The queue holds
 * plain pointers, so it has to be flushed or cleared before the instructions it points to are
 * destroyed.
 */
#include "Applications/Kelvane/scene/CProcessEquipment.h"

#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>

namespace kelvane {

void CProcessEquipment::DestroyMembers()
{
    // The current applicator survives this call, whereas Reset puts it back to 1.
    m_arrBrushes.clear();
    m_listEvents.clear();
}

void CProcessEquipment::SetApplicatorCount(int count)
{
    m_arrBrushes.resize(static_cast<std::size_t>(std::max(count, 0)), 0);
}

int CProcessEquipment::SetCurrentApplicator(int applicator)
{
    m_nApplicator = applicator;
    return m_nApplicator;
}

int CProcessEquipment::GetCurrentBrush() const
{
    return GetBrush(m_nApplicator);
}

int CProcessEquipment::GetBrush(int applicator) const
{
    if (applicator < 1 || applicator > GetApplicatorCount())
        return 0;
    return m_arrBrushes[static_cast<std::size_t>(applicator - 1)];
}

void CProcessEquipment::SetApplicatorBrush(int brush, int applicator)
{
    if (applicator < 0)
        return;
    if (applicator == 0) {
        // Fills the slots that exist now; one added by later growth starts at 0.
        std::fill(m_arrBrushes.begin(), m_arrBrushes.end(), brush);
        return;
    }
    if (applicator > GetApplicatorCount())
        SetApplicatorCount(applicator);
    m_arrBrushes[static_cast<std::size_t>(applicator - 1)] = brush;
}

void CProcessEquipment::ApplySetBrush(CLomar_Instruction& instruction)
{
    if (!kvtext::AsciiText::EqualNoCase(instruction.GetName(), "SetBrush"))
        return;
    auto* setBrush = dynamic_cast<CLomar_SetBrush*>(&instruction);
    if (setBrush == nullptr)
        return;
    if (!setBrush->HasNoTrigger()) {
        m_listEvents.push_back(setBrush);
        return;
    }
    SetApplicatorBrush(setBrush->GetBrushNumber(), setBrush->GetApplicator());
}

CLomar_SetBrush* CProcessEquipment::RemoveLastEvent()
{
    if (m_listEvents.empty())
        return nullptr;
    CLomar_SetBrush* last = m_listEvents.back();
    m_listEvents.pop_back();
    return last;
}

void CProcessEquipment::FlushEventsInto(CLomar_Move& paintLine)
{
    // Clearing comes first, or it would wipe the events just handed over. Events queued as A, B, C
    // arrive as C, B, A.
    paintLine.ClearApplicatorBrushes();
    while (CLomar_SetBrush* event = RemoveLastEvent())
        paintLine.ApplySetBrush(*event);
}

void CProcessEquipment::Reset()
{
    m_arrBrushes.clear();
    m_nApplicator = 1;
    m_listEvents.clear();
}

} // namespace kelvane
