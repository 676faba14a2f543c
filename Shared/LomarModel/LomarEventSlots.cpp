/*
 * Keeps the events of a paint move in a vector whose index is the slot number and which reaches
 * only to the last slot in use. Reading past its end gives an empty slot, and writing there grows
 * it first. The changing methods then trim the tail, so the last stored slot has a text or a
 * value. Empty slots in between stay, since dropping them would renumber the later events.
 */
#include "Shared/LomarModel/LomarEventSlots.h"

#include <algorithm>
#include <utility>

namespace kelvane {

const std::string& LomarEventSlots::GetText(int slot) const
{
    static const std::string none;
    const auto index = static_cast<std::size_t>(slot);
    return index < m_slots.size() ? m_slots[index].text : none;
}

CLomarEventData* LomarEventSlots::GetValue(int slot) const
{
    const auto index = static_cast<std::size_t>(slot);
    return index < m_slots.size() ? m_slots[index].value.get() : nullptr;
}

void LomarEventSlots::SetText(int slot, std::string text)
{
    // Clearing a slot that is not stored changes nothing, so the vector need not grow just to be
    // trimmed again.
    if (text.empty() && static_cast<std::size_t>(slot) >= m_slots.size())
        return;
    SlotForWriting(slot).text = std::move(text);
    TrimEmptyTail();
}

void LomarEventSlots::SetValue(int slot, std::unique_ptr<CLomarEventData> value)
{
    if (!value && static_cast<std::size_t>(slot) >= m_slots.size())
        return;
    SlotForWriting(slot).value = std::move(value);
    TrimEmptyTail();
}

std::unique_ptr<CLomarEventData> LomarEventSlots::TakeValue(int slot)
{
    const auto index = static_cast<std::size_t>(slot);
    if (index >= m_slots.size())
        return nullptr;
    // The text stays in the slot; only a slot left without text as well can be trimmed.
    std::unique_ptr<CLomarEventData> value = std::move(m_slots[index].value);
    TrimEmptyTail();
    return value;
}

int LomarEventSlots::CountTexts() const
{
    int count = 0;
    for (const Slot& slot : m_slots)
        count += slot.text.empty() ? 0 : 1;
    return count;
}

bool LomarEventSlots::AreAllInline() const
{
    if (m_slots.size() < kSlotCount)
        return false;
    for (const Slot& slot : m_slots)
        if (!slot.value)
            return false;
    return true;
}

void LomarEventSlots::Remove(int slot)
{
    const auto index = static_cast<std::size_t>(slot);
    if (index < m_slots.size())
        m_slots.erase(m_slots.begin() + slot);
    TrimEmptyTail();
}

void LomarEventSlots::Exchange(int slot, int other)
{
    // Both slots must exist before the swap. Exchanging slots 0 and 3 with only slot 0 stored
    // grows the vector to four slots.
    SlotForWriting(std::max(slot, other));
    std::swap(m_slots[static_cast<std::size_t>(slot)], m_slots[static_cast<std::size_t>(other)]);
    TrimEmptyTail();
}

LomarEventSlots::Slot& LomarEventSlots::SlotForWriting(int slot)
{
    // The reference holds only until the vector next grows or shrinks.
    const auto index = static_cast<std::size_t>(slot);
    if (index >= m_slots.size())
        m_slots.resize(index + 1);
    return m_slots[index];
}

void LomarEventSlots::TrimEmptyTail()
{
    while (!m_slots.empty() && m_slots.back().text.empty() && !m_slots.back().value)
        m_slots.pop_back();
}

} // namespace kelvane
