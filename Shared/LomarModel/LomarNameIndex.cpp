#include "Shared/LomarModel/LomarNameIndex.h"

#include "Shared/LomarModel/CLomar_IndexedItem.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>

namespace kelvane {

namespace {

constexpr int kFewestSlotBits = 3;

} // namespace

void LomarNameIndex::Add(CLomar_IndexedItem& item)
{
    AddWithOuter(item, HashOf(item.GetName()));
}

void LomarNameIndex::AddWithOuter(CLomar_IndexedItem& item, std::uint64_t hash)
{
    AddHashed(item, hash);
    if (m_outer != nullptr)
        m_outer->AddHashed(item, hash);
}

void LomarNameIndex::AddHashed(CLomar_IndexedItem& item, std::uint64_t hash)
{
    MakeRoomFor(1);
    Place(item, hash);
}

void LomarNameIndex::Remove(CLomar_IndexedItem& item)
{
    if (Unlink(item, item.GetName()) && m_outer != nullptr)
        m_outer->Remove(item);
}

void LomarNameIndex::Clear()
{
    RemoveHeldFromOuter();
    std::vector<Slot>().swap(m_slots);
    m_slotBits = 0;
    m_count = 0;
}

void LomarNameIndex::ForEachNamed(const std::string& name, const std::function<void(CLomar_IndexedItem&)>& visit) const
{
    if (m_slots.empty())
        return;
    const std::uint64_t hash = HashOf(name);
    for (std::size_t slot = HomeOf(hash); m_slots[slot].item != nullptr; slot = Next(slot))
        if (m_slots[slot].hash == hash && kvtext::AsciiText::EqualNoCase(m_slots[slot].item->GetName(), name))
            visit(*m_slots[slot].item);
}

bool LomarNameIndex::Holds(const std::string& name) const
{
    bool held = false;
    ForEachNamed(name, [&held](CLomar_IndexedItem&) { held = true; });
    return held;
}

void LomarNameIndex::NameChanging(CLomar_IndexedItem& item, const std::string& newName)
{
    // Unlinking frees the slot the item comes back into, so the table does not grow here.
    if (!Unlink(item, item.GetName()))
        return;
    Place(item, HashOf(newName));
    if (m_outer != nullptr)
        m_outer->NameChanging(item, newName);
}

void LomarNameIndex::JoinOuter(LomarNameIndex& outer)
{
    LeaveOuter();
    m_outer = &outer;
    // The items come in the order of their homes: an outer table that grew while they arrive would
    // gather them into one long run.
    outer.MakeRoomFor(m_count);
    for (const Slot& slot : m_slots)
        if (slot.item != nullptr)
            outer.AddWithOuter(*slot.item, slot.hash);
}

void LomarNameIndex::LeaveOuter()
{
    RemoveHeldFromOuter();
    m_outer = nullptr;
}

void LomarNameIndex::RemoveHeldFromOuter()
{
    if (m_outer == nullptr)
        return;
    for (const Slot& slot : m_slots)
        if (slot.item != nullptr)
            m_outer->Remove(*slot.item);
}

std::uint64_t LomarNameIndex::HashOf(std::string_view name)
{
    // FNV-1a over the upper-case name, so names that differ only in case meet.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char character : name) {
        hash ^= static_cast<unsigned char>(kvtext::AsciiText::Upper(character));
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::size_t LomarNameIndex::HomeOf(std::uint64_t hash) const
{
    // The high bits of a multiplicative mix: FNV's low bits alone cluster similar names.
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> (64 - m_slotBits));
}

void LomarNameIndex::MakeRoomFor(std::size_t more)
{
    // At most three quarters full.
    if (4 * (m_count + more) <= 3 * m_slots.size())
        return;
    m_slotBits = std::max(m_slotBits + 1, kFewestSlotBits);
    while (4 * (m_count + more) > 3 * (std::size_t{1} << m_slotBits))
        ++m_slotBits;
    // The items move straight from the old table into the new one, without a copy of them between.
    std::vector<Slot> old(std::size_t{1} << m_slotBits);
    old.swap(m_slots);
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.item != nullptr)
            Place(*slot.item, slot.hash);
}

void LomarNameIndex::Place(CLomar_IndexedItem& item, std::uint64_t hash)
{
    std::size_t slot = HomeOf(hash);
    while (m_slots[slot].item != nullptr)
        slot = Next(slot);
    m_slots[slot] = {&item, hash};
    ++m_count;
}

bool LomarNameIndex::Unlink(const CLomar_IndexedItem& item, std::string_view name)
{
    if (m_slots.empty())
        return false;
    for (std::size_t slot = HomeOf(HashOf(name)); m_slots[slot].item != nullptr; slot = Next(slot))
        if (m_slots[slot].item == &item) {
            EmptySlot(slot);
            return true;
        }
    return false;
}

void LomarNameIndex::EmptySlot(std::size_t slot)
{
    // Every later entry of the run that could no longer be reached from its home across the gap
    // moves into it, so a search never stops early at an emptied slot.
    std::size_t gap = slot;
    for (std::size_t next = Next(gap); m_slots[next].item != nullptr; next = Next(next)) {
        const std::size_t home = HomeOf(m_slots[next].hash);
        const bool homeInGapToNext = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (homeInGapToNext)
            continue;
        m_slots[gap] = m_slots[next];
        gap = next;
    }
    m_slots[gap] = Slot{};
    --m_count;
}

} // namespace kelvane
