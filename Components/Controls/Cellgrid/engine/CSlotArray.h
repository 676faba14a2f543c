#pragma once
// A small table of slots: each holds an in-use flag, an item, a value and a 16-byte identifier.
// An item goes into the first free slot; a full table grows by ten slots.

#include <array>
#include <cstddef>
#include <new>
#include <vector>

namespace cellgrid {

using SlotId = std::array<unsigned char, 16>;

template <class Item>
class CSlotArray {
public:
    // The slot index, or -1 when the table cannot grow.
    int Add(Item* item, int value, const SlotId* id = nullptr)
    {
        int index = firstFreeSlot();
        if (index < 0 && !grow())
            return -1;
        if (index < 0)
            index = firstFreeSlot();
        Slot& slot = m_slots[static_cast<std::size_t>(index)];
        slot.used = true;
        slot.item = item;
        slot.value = value;
        if (id)
            slot.id = *id;
        ++m_used;
        return index;
    }

    Item* Get(int index) const
    {
        if (index < 0 || index >= SlotCount())
            return nullptr;
        const Slot& slot = m_slots[static_cast<std::size_t>(index)];
        return slot.used ? slot.item : nullptr;
    }

    int UsedCount() const { return m_used; }
    int SlotCount() const { return static_cast<int>(m_slots.size()); }

private:
    static constexpr int growthSlots = 10;
    // Slots are addressed by int; the table never grows past what an int counts.
    static constexpr std::size_t maxSlots = 1u << 30;

    struct Slot {
        bool used = false;
        Item* item = nullptr;
        int value = 0;
        SlotId id{};
    };

    int firstFreeSlot() const
    {
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (!m_slots[i].used)
                return static_cast<int>(i);
        }
        return -1;
    }

    bool grow()
    {
        if (m_slots.size() + growthSlots > maxSlots)
            return false;
        try {
            m_slots.resize(m_slots.size() + growthSlots);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    std::vector<Slot> m_slots;
    int m_used = 0;
};

} // namespace cellgrid
