#pragma once
// The paint events \E1..\E10 of a paint move as its line names them: per slot the text (an eventdata name or an
// inline value) and the value read from an inline text. Most paint lines name one or two events, so only the
// slots up to the last one in use take memory.

#include "Shared/LomarModel/CLomarEventData.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvane {

class LomarEventSlots {
public:
    static constexpr int kSlotCount = 10;

    // An empty text and no value for a slot that is not in use; the slot must be in 0..kSlotCount-1.
    const std::string& GetText(int slot) const;
    CLomarEventData* GetValue(int slot) const;
    void SetText(int slot, std::string text);
    void SetValue(int slot, std::unique_ptr<CLomarEventData> value);
    std::unique_ptr<CLomarEventData> TakeValue(int slot);
    // The slots with a text, and whether every slot holds an inline value.
    int CountTexts() const;
    bool AreAllInline() const;

    void Clear() { m_slots.clear(); }
    // The later slots move down by one; the last one becomes empty.
    void Remove(int slot);
    void Exchange(int slot, int other);

private:
    struct Slot {
        std::string text;
        std::unique_ptr<CLomarEventData> value;
    };
    Slot& SlotForWriting(int slot);
    // Drops the empty slots at the end, so that a move whose events were removed holds no memory for them.
    void TrimEmptyTail();

    std::vector<Slot> m_slots;
};

} // namespace kelvane
