/*
 * Runs random adds, removals and renames against both a LomarNameIndex and plain vectors of owned
 * routines, then compares each lookup with what a walk over the vectors finds under upper-cased
 * names. One test drives a single index, the other two indexes joined to an outer one. Both use
 * fixed seeds, so a failing step comes back on the next run. Routines taken out of an index move
 * to a second vector and stay alive, so no later routine can reuse their address and be mistaken
 * for them.
 */
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarNameIndex.h"
#include "Shared/ProgramText/AsciiText.h"

#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using kelvane::CLomar_IndexedItem;
using kelvane::CLomar_Routine;
using kelvane::LomarNameIndex;

namespace {

// With case ignored the five spellings fold to two stems, which leaves 2 * 400 = 800 different
// names. The lookup loops count over the same range.
constexpr int kNumbersPerStem = 400;

// Fewer names than items, so that one name is held several times, and enough of them that the table
// fills up to its largest load: removals then shift runs of entries, also across the table's end.
std::string PooledName(std::mt19937& random)
{
    static const char* const kSpellings[] = {"r", "R", "main", "MAIN", "Main"};
    // The two draws stand in separate statements, which fixes their order and so the names a seed
    // produces.
    const std::string stem = kSpellings[random() % 5];
    return stem + std::to_string(random() % kNumbersPerStem);
}

std::set<const CLomar_IndexedItem*> FoundByIndex(const LomarNameIndex& index, const std::string& name)
{
    std::set<const CLomar_IndexedItem*> found;
    // A set alone would hide an item visited twice; the failed insert shows it.
    index.ForEachNamed(name, [&found](CLomar_IndexedItem& item) { EXPECT_TRUE(found.insert(&item).second); });
    return found;
}

void ExpectEveryNameFoundAsAWalkFindsIt(const LomarNameIndex& index,
                                        const std::vector<std::unique_ptr<CLomar_Routine>>& held, int step)
{
    std::map<std::string, std::set<const CLomar_IndexedItem*>> byName;
    for (const auto& item : held)
        byName[kvtext::AsciiText::Upper(item->GetName())].insert(item.get());
    for (const std::string stem : {"r", "main"})
        for (int number = 0; number < kNumbersPerStem; ++number) {
            const std::string name = stem + std::to_string(number);
            // For a name nobody holds, operator[] supplies an empty set, so the index must find
            // nothing. ASSERT_EQ leaves only this helper; the calling test goes on.
            ASSERT_EQ(FoundByIndex(index, name), byName[kvtext::AsciiText::Upper(name)]) << step << " " << name;
        }
}

} // namespace

TEST(LomarNameIndex, FindsWhatAWalkOverTheHeldItemsFindsThroughAddsRemovalsAndRenames)
{
    std::mt19937 random(19);
    LomarNameIndex index;
    std::vector<std::unique_ptr<CLomar_Routine>> held;
    std::vector<std::unique_ptr<CLomar_Routine>> removed;
    for (int step = 0; step < 6000; ++step) {
        const unsigned choice = random() % 10;
        // Half the steps add, three in ten remove and two in ten rename, so about 1200 items are
        // held after 6000 steps. An empty vector forces an add, since the other branches take a
        // remainder by its size.
        if (choice < 5 || held.empty()) {
            held.push_back(std::make_unique<CLomar_Routine>());
            held.back()->SetName(PooledName(random));
            index.Add(*held.back());
        } else if (choice < 8) {
            const std::size_t at = random() % held.size();
            // Removal comes before the move, which leaves a null pointer in held[at].
            index.Remove(*held[at]);
            removed.push_back(std::move(held[at]));
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            CLomar_Routine& renamed = *held[random() % held.size()];
            const std::string name = PooledName(random);
            // The index hears the new name while the item still carries the old one; SetName
            // follows.
            index.NameChanging(renamed, name);
            renamed.SetName(name);
        }
        if (step % 250 == 0 || step > 5950)
            ExpectEveryNameFoundAsAWalkFindsIt(index, held, step);
    }
    // An item no longer held is not found and removing it again changes nothing.
    index.Remove(*removed.front());
    // Another held item may share the name, so the pointer is looked for instead of an empty
    // result.
    for (const auto& item : removed) {
        const std::set<const CLomar_IndexedItem*> found = FoundByIndex(index, item->GetName());
        EXPECT_EQ(found.count(item.get()), 0U);
    }
    index.Clear();
    EXPECT_TRUE(FoundByIndex(index, held.front()->GetName()).empty());
    index.Add(*held.front());
    EXPECT_EQ(FoundByIndex(index, held.front()->GetName()).size(), 1U);
}

// Two indexes joined to an outer one: the outer finds what either of them holds through adds, removals,
// renames and clearing, and nothing of an index that left it.
TEST(LomarNameIndex, AnOuterIndexFindsWhatTheJoinedIndexesHold)
{
    std::mt19937 random(23);
    LomarNameIndex outer;
    // Declared after the outer index and therefore destroyed before it, with inner[0] still joined
    // at that point.
    LomarNameIndex inner[2];
    std::vector<std::unique_ptr<CLomar_Routine>> held[2];
    const auto addTo = [&](int which) {
        held[which].push_back(std::make_unique<CLomar_Routine>());
        held[which].back()->SetName(PooledName(random));
        inner[which].Add(*held[which].back());
    };
    // The first joins with many items already held, the second before it holds any.
    for (int count = 0; count < 3000; ++count)
        addTo(0);
    inner[0].JoinOuter(outer);
    inner[1].JoinOuter(outer);
    std::vector<std::unique_ptr<CLomar_Routine>> removed;
    // The expectation is built from both vectors, so they must match the joined indexes before
    // each call. Every seventh number is looked up, 58 per stem.
    const auto expectOuterHoldsBoth = [&](int step) {
        std::vector<CLomar_Routine*> all;
        for (const auto& items : held)
            for (const auto& item : items)
                all.push_back(item.get());
        std::map<std::string, std::set<const CLomar_IndexedItem*>> byName;
        for (const CLomar_Routine* item : all)
            byName[kvtext::AsciiText::Upper(item->GetName())].insert(item);
        for (const std::string stem : {"r", "main"})
            for (int number = 0; number < kNumbersPerStem; number += 7) {
                const std::string name = stem + std::to_string(number);
                ASSERT_EQ(FoundByIndex(outer, name), byName[kvtext::AsciiText::Upper(name)]) << step << " " << name;
            }
    };
    for (int step = 0; step < 3000; ++step) {
        const int which = static_cast<int>(random() % 2);
        const unsigned choice = random() % 10;
        if (choice < 5 || held[which].empty()) {
            addTo(which);
        } else if (choice < 8) {
            const std::size_t at = random() % held[which].size();
            inner[which].Remove(*held[which][at]);
            removed.push_back(std::move(held[which][at]));
            held[which].erase(held[which].begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            CLomar_Routine& renamed = *held[which][random() % held[which].size()];
            const std::string name = PooledName(random);
            inner[which].NameChanging(renamed, name);
            renamed.SetName(name);
        }
        if (step % 500 == 0)
            expectOuterHoldsBoth(step);
    }
    expectOuterHoldsBoth(3000);
    inner[0].Clear();
    // The moves leave null pointers behind; the clear() below drops them before the next check
    // calls GetName on each entry.
    removed.insert(removed.end(), std::make_move_iterator(held[0].begin()), std::make_move_iterator(held[0].end()));
    held[0].clear();
    expectOuterHoldsBoth(3001);
    // Still joined after being cleared.
    addTo(0);
    expectOuterHoldsBoth(3002);
    // inner[1] still holds its items here. Emptying held[1] makes the check expect just the one
    // routine added to inner[0] after its clearing.
    inner[1].LeaveOuter();
    removed.insert(removed.end(), std::make_move_iterator(held[1].begin()), std::make_move_iterator(held[1].end()));
    held[1].clear();
    expectOuterHoldsBoth(3003);
}
