#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarNameIndex.h"
#include "Shared/ProgramText/AsciiText.h"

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

constexpr int kNumbersPerStem = 400;

// Fewer names than items, so that one name is held several times, and enough of them that the table
// fills up to its largest load: removals then shift runs of entries, also across the table's end.
std::string PooledName(std::mt19937& random)
{
    static const char* const kSpellings[] = {"r", "R", "main", "MAIN", "Main"};
    const std::string stem = kSpellings[random() % 5];
    return stem + std::to_string(random() % kNumbersPerStem);
}

std::set<const CLomar_IndexedItem*> FoundByIndex(const LomarNameIndex& index, const std::string& name)
{
    std::set<const CLomar_IndexedItem*> found;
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
        if (choice < 5 || held.empty()) {
            held.push_back(std::make_unique<CLomar_Routine>());
            held.back()->SetName(PooledName(random));
            index.Add(*held.back());
        } else if (choice < 8) {
            const std::size_t at = random() % held.size();
            index.Remove(*held[at]);
            removed.push_back(std::move(held[at]));
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            CLomar_Routine& renamed = *held[random() % held.size()];
            const std::string name = PooledName(random);
            index.NameChanging(renamed, name);
            renamed.SetName(name);
        }
        if (step % 250 == 0 || step > 5950)
            ExpectEveryNameFoundAsAWalkFindsIt(index, held, step);
    }
    // An item no longer held is not found and removing it again changes nothing.
    index.Remove(*removed.front());
    for (const auto& item : removed) {
        const std::set<const CLomar_IndexedItem*> found = FoundByIndex(index, item->GetName());
        EXPECT_EQ(found.count(item.get()), 0U);
    }
    index.Clear();
    EXPECT_TRUE(FoundByIndex(index, held.front()->GetName()).empty());
    index.Add(*held.front());
    EXPECT_EQ(FoundByIndex(index, held.front()->GetName()).size(), 1U);
}
