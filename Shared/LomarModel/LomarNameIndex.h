#pragma once
// The routines or the declarations of a module by name, compared without regard to ASCII case as
// the language's names are, so that finding one by name does not visit every item of a long module.
// The list that holds the items tells the index of a rename, so the index stays right when a name
// changes in place.
//
// An open-addressing table of item pointers (linear probing, removal by shifting the entries that
// follow back): one pointer per slot and no node per item, because a long program holds tens of
// thousands of routines and declarations. Items of one name may be held more than once.
//
// A module's index may join the index of the whole program it belongs to: every item it holds, adds,
// removes or renames is then held, added, removed or renamed there too, so that a look-up across a
// program of a thousand modules probes one table instead of one per module.

#include "Shared/LomarModel/ILomarNameWatcher.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LomarNameIndex : public ILomarNameWatcher {
public:
    LomarNameIndex() = default;
    LomarNameIndex(const LomarNameIndex&) = delete;
    LomarNameIndex& operator=(const LomarNameIndex&) = delete;
    ~LomarNameIndex() = default;

    void Add(CLomar_IndexedItem& item);
    // By the item's present name; nothing happens for an item that is not held here.
    void Remove(CLomar_IndexedItem& item);
    void Clear();
    // Every held item of that name, in no particular order. The visit must not change the index.
    void ForEachNamed(const std::string& name, const std::function<void(CLomar_IndexedItem&)>& visit) const;
    bool Holds(const std::string& name) const;

    void NameChanging(CLomar_IndexedItem& item, const std::string& newName) override;

    // Mirrors this index into the outer one from now on, beginning with every item held. The outer
    // index must outlive the link or be cleared first.
    void JoinOuter(LomarNameIndex& outer);
    // Takes every held item out of the outer index and ends the link.
    void LeaveOuter();

private:
    static std::uint64_t HashOf(std::string_view name);
    std::size_t HomeOf(std::uint64_t hash) const;
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }
    // Room for more items within the largest load the probes stay short at.
    void MakeRoomFor(std::size_t more);
    void Place(CLomar_IndexedItem& item, std::uint64_t hash);
    void AddHashed(CLomar_IndexedItem& item, std::uint64_t hash);
    // Here and in the outer index, by a hash already known.
    void AddWithOuter(CLomar_IndexedItem& item, std::uint64_t hash);
    void RemoveHeldFromOuter();
    // False when the item is not held under that name.
    bool Unlink(const CLomar_IndexedItem& item, std::string_view name);
    void EmptySlot(std::size_t slot);

    // The name's hash beside the item, so a probe reads the item's name only when the hashes agree.
    struct Slot {
        CLomar_IndexedItem* item = nullptr;
        std::uint64_t hash = 0;
    };

    // A power of two in size, or empty.
    std::vector<Slot> m_slots;
    int m_slotBits = 0;
    std::size_t m_count = 0;
    LomarNameIndex* m_outer = nullptr;
};

} // namespace kelvane
