#pragma once
// The routines or the declarations of a module, in text order, held in short chunks. A line shift
// moves the items of the chunk that holds the changed line at once and records the shift for every
// later chunk in one step; a later chunk's items take their recorded shift when one of them is next
// handed out. So an edit near the start of a long module costs a time that grows with the logarithm
// of the module's size instead of a visit to every item below it.
//
// Items are blocks or single lines that do not overlap, so ordered by their first line they are also
// ordered by their last. An item whose first line is below 0 was never placed and never moves.

#include "Shared/LomarModel/ILomarListPlace.h"
#include "Shared/LomarModel/LomarPrefixSums.h"

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace kelvane {

template <typename Item>
class LomarLineOrderedItems {
public:
    LomarLineOrderedItems() = default;
    LomarLineOrderedItems(const LomarLineOrderedItems&) = delete;
    LomarLineOrderedItems& operator=(const LomarLineOrderedItems&) = delete;

    int GetCount() const { return m_count; }

    // The index that finds the items by name, reached from each item's list place; null for none.
    void SetNameWatcher(ILomarNameWatcher* watcher) { m_nameWatcher = watcher; }

    // Null for an index out of range.
    Item* GetAt(int index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        const auto [chunk, offset] = Locate(index);
        Settle(chunk);
        return ChunkItems(chunk)[static_cast<std::size_t>(offset)].get();
    }

    // The index of an item this list holds, its lines brought up to date; -1 for any other item.
    int IndexOf(const Item& item) const
    {
        const auto* chunk = static_cast<const Chunk*>(item.GetListPlace());
        if (chunk == nullptr || chunk->owner != this)
            return -1;
        Settle(chunk->index);
        const auto& items = chunk->items;
        int offset = 0;
        while (items[static_cast<std::size_t>(offset)].get() != &item)
            ++offset;
        return m_sizes.SumTo(chunk->index - 1) + offset;
    }

    // After every item whose first line is the line or above it.
    void Insert(std::unique_ptr<Item> item, int line)
    {
        if (m_chunks.empty()) {
            m_chunks.push_back(std::make_unique<Chunk>(this));
            item->SetListPlace(m_chunks.back().get());
            m_chunks.back()->items.push_back(std::move(item));
            m_count = 1;
            Rebuild({0});
            return;
        }
        int chunk = FindFirstChunk([line](int firstLine, int) { return firstLine > line; });
        if (chunk == ChunkCount())
            chunk = ChunkCount() - 1;
        Settle(chunk);
        auto& items = ChunkItems(chunk);
        // From the end, so that the items of a module being read, each after the last, find their
        // place at once.
        auto later = items.end();
        while (later != items.begin() && (*std::prev(later))->GetFirstLine() > line)
            --later;
        item->SetListPlace(m_chunks[static_cast<std::size_t>(chunk)].get());
        items.insert(later, std::move(item));
        m_sizes.Add(chunk, 1);
        ++m_count;
        if (static_cast<int>(items.size()) > kLargestChunk)
            Split(chunk);
    }

    // Unlinks the item at the index and hands it over, its lines up to date; null when out of range.
    std::unique_ptr<Item> TakeAt(int index)
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        const auto [chunk, offset] = Locate(index);
        Settle(chunk);
        auto& items = ChunkItems(chunk);
        std::unique_ptr<Item> taken = std::move(items[static_cast<std::size_t>(offset)]);
        taken->SetListPlace(nullptr);
        items.erase(items.begin() + offset);
        m_sizes.Add(chunk, -1);
        --m_count;
        if (items.empty())
            RemoveChunk(chunk);
        return taken;
    }

    // The index of the first item whose last line is the line or below it; GetCount() when none is.
    int FindFirstEndingAtOrAfter(int line) const
    {
        const int chunk = FindFirstChunk([line](int, int lastLine) { return lastLine >= line; });
        if (chunk == ChunkCount())
            return m_count;
        Settle(chunk);
        const auto& items = ChunkItems(chunk);
        int offset = 0;
        while (items[static_cast<std::size_t>(offset)]->GetLastLine() < line)
            ++offset;
        return m_sizes.SumTo(chunk - 1) + offset;
    }

    // The index of the first item the predicate accepts, -1 when none. The predicate may read what an
    // item holds but not its lines, which may still lag behind; GetAt hands the item out up to date.
    template <typename Predicate>
    int FindIndexIf(Predicate accepts) const
    {
        int index = 0;
        for (const auto& chunk : m_chunks)
            for (const auto& item : chunk->items) {
                if (accepts(static_cast<const Item&>(*item)))
                    return index;
                ++index;
            }
        return -1;
    }

    // Every item in text order, its lines up to date.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (int chunk = 0; chunk < ChunkCount(); ++chunk) {
            Settle(chunk);
            for (const auto& item : ChunkItems(chunk))
                visit(*item);
        }
    }

    // After lines were inserted (delta > 0) or removed at fromLine; every item still held lies wholly
    // outside the removed lines.
    void ShiftLines(int fromLine, int delta)
    {
        if (fromLine < 0) {
            ForEach([fromLine, delta](Item& item) { item.ShiftLines(fromLine, delta); });
            return;
        }
        const int chunk = FindFirstChunk([fromLine](int, int lastLine) { return lastLine >= fromLine; });
        if (chunk == ChunkCount())
            return;
        // A chunk that starts at the changed line or below it moves whole with the later ones: a module
        // below the change costs a step, not a visit to each of its first routines and declarations.
        if (FirstLineOf(chunk) >= fromLine) {
            m_pendingShifts.Add(chunk, delta);
            return;
        }
        Settle(chunk);
        for (const auto& item : ChunkItems(chunk))
            if (item->GetLastLine() >= fromLine)
                item->ShiftLines(fromLine, delta);
        // Every item of a later chunk starts below the changed line and moves as a whole.
        m_pendingShifts.Add(chunk + 1, delta);
    }

    void Clear()
    {
        m_chunks.clear();
        m_count = 0;
        Rebuild({});
    }

private:
    // Apart, so that an item can point at its chunk across splits and removals of other chunks.
    struct Chunk final : ILomarListPlace {
        explicit Chunk(const LomarLineOrderedItems* list) : owner(list) {}
        ILomarNameWatcher* GetNameWatcher() const override { return owner->m_nameWatcher; }
        void BringLinesUpToDate() const override { owner->Settle(index); }
        const LomarLineOrderedItems* owner;
        int index = 0;
        std::vector<std::unique_ptr<Item>> items;
    };
    // Short enough that settling or searching one chunk stays cheap, long enough that rebuilding the
    // chunk sums when a chunk is split or emptied is rare.
    static constexpr int kLargestChunk = 128;

    int ChunkCount() const { return static_cast<int>(m_chunks.size()); }
    std::vector<std::unique_ptr<Item>>& ChunkItems(int chunk) const { return m_chunks[static_cast<std::size_t>(chunk)]->items; }

    // The chunk and the place in it of an item index inside the range.
    std::pair<int, int> Locate(int index) const
    {
        const int chunk = m_sizes.FindFirstAbove(index);
        return {chunk, index - m_sizes.SumTo(chunk - 1)};
    }

    // The first chunk whose last item's lines, shift included, the test accepts; the test must reject
    // a prefix of the chunks and accept the rest. ChunkCount() when it accepts none. Each chunk tried
    // comes with its shift, so the search takes logarithmic time.
    template <typename Test>
    int FindFirstChunk(Test accepts) const
    {
        return m_pendingShifts.FindFirst([this, &accepts](int chunk, int shift) {
            const Item& last = *ChunkItems(chunk).back();
            const int placedShift = last.GetFirstLine() >= 0 ? shift : 0;
            return accepts(Item::MovedLine(last.GetFirstLine(), placedShift),
                           Item::MovedLine(last.GetLastLine(), placedShift));
        });
    }

    // The first line of the chunk's first item, its recorded shift included; below 0 for an item never placed.
    int FirstLineOf(int chunk) const
    {
        const int firstLine = ChunkItems(chunk).front()->GetFirstLine();
        return firstLine >= 0 ? Item::MovedLine(firstLine, m_pendingShifts.SumTo(chunk)) : firstLine;
    }

    // Gives the chunk's items the shift recorded for them.
    void Settle(int chunk) const
    {
        const int shift = m_pendingShifts.SumTo(chunk);
        if (shift == 0)
            return;
        for (const auto& item : ChunkItems(chunk))
            if (item->GetFirstLine() >= 0)
                item->ShiftLines(item->GetFirstLine(), shift);
        m_pendingShifts.Add(chunk, -shift);
        m_pendingShifts.Add(chunk + 1, shift);
    }

    // The chunk is settled: both halves start with no shift.
    void Split(int chunk)
    {
        auto& items = ChunkItems(chunk);
        const auto half = items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2);
        auto upper = std::make_unique<Chunk>(this);
        upper->items.assign(std::make_move_iterator(half), std::make_move_iterator(items.end()));
        items.erase(half, items.end());
        // The kept half would otherwise hold the room of the whole chunk and more for good: a module
        // read line after line never comes back to it.
        items.shrink_to_fit();
        for (const auto& item : upper->items)
            item->SetListPlace(upper.get());
        const int upperSize = static_cast<int>(upper->items.size());
        // A module being read grows at its end: appending keeps reading it linear in its size.
        if (chunk == ChunkCount() - 1) {
            upper->index = ChunkCount();
            m_chunks.push_back(std::move(upper));
            m_sizes.Add(chunk, -upperSize);
            m_sizes.Append(upperSize);
            m_pendingShifts.Append(0);
            return;
        }
        std::vector<int> shifts = PendingShiftPerChunk();
        m_chunks.insert(m_chunks.begin() + chunk + 1, std::move(upper));
        shifts.insert(shifts.begin() + chunk + 1, 0);
        Rebuild(shifts);
    }

    void RemoveChunk(int chunk)
    {
        std::vector<int> shifts = PendingShiftPerChunk();
        m_chunks.erase(m_chunks.begin() + chunk);
        shifts.erase(shifts.begin() + chunk);
        Rebuild(shifts);
    }

    std::vector<int> PendingShiftPerChunk() const
    {
        std::vector<int> shifts(m_chunks.size());
        for (int chunk = 0; chunk < ChunkCount(); ++chunk)
            shifts[static_cast<std::size_t>(chunk)] = m_pendingShifts.SumTo(chunk);
        return shifts;
    }

    // The shift of chunk c is the sum of the recorded steps up to c, so that a shift of every chunk
    // from c on is one step.
    void Rebuild(const std::vector<int>& shiftPerChunk)
    {
        std::vector<int> steps(shiftPerChunk.size());
        std::vector<int> sizes(m_chunks.size());
        for (std::size_t chunk = 0; chunk < steps.size(); ++chunk) {
            steps[chunk] = shiftPerChunk[chunk] - (chunk > 0 ? shiftPerChunk[chunk - 1] : 0);
            sizes[chunk] = static_cast<int>(m_chunks[chunk]->items.size());
        }
        for (std::size_t chunk = 0; chunk < m_chunks.size(); ++chunk)
            m_chunks[chunk]->index = static_cast<int>(chunk);
        m_pendingShifts = LomarPrefixSums(steps);
        m_sizes = LomarPrefixSums(sizes);
    }

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    mutable LomarPrefixSums m_pendingShifts;
    LomarPrefixSums m_sizes;
    int m_count = 0;
    ILomarNameWatcher* m_nameWatcher = nullptr;
};

} // namespace kelvane
