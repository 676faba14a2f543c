/*
 * Checks that the list keeps its links, count and remembered position in agreement through access,
 * insertion and removal. The fixture fills a list with strings it owns itself, since the list
 * deletes objects only on DeleteAll. Reading by index sets the cache and changes to the list move
 * or drop it, so the order of the calls within a test matters.
 */
#include "Shared/List/CList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using QorList::CList;

namespace {

std::vector<std::string> contents(CList<std::string>& list)
{
    std::vector<std::string> result;
    for (auto position = list.GetHeadPosition(); position; position = list.GetNext(position))
        result.push_back(*list.GetAt(position));
    return result;
}

class CListTest : public ::testing::Test {
protected:
    void fill(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts) {
            storage.push_back(std::make_unique<std::string>(text));
            list.AddTail(storage.back().get());
        }
    }
    // Holding the strings by pointer keeps their addresses valid when the vector grows; the list
    // stores those addresses.
    std::vector<std::unique_ptr<std::string>> storage;
    CList<std::string> list;
};

TEST_F(CListTest, IndexedAccessWalksFromTheHeadOrTheCache)
{
    fill({"a", "b", "c", "d", "e"});
    EXPECT_EQ(*list.GetAt(3L), "d");
    EXPECT_EQ(*list.GetAt(4L), "e");
    EXPECT_EQ(*list.GetAt(2L), "c");
    // The suffix picks the overload by index; a plain 0 would also convert to a null position and
    // be ambiguous.
    EXPECT_EQ(*list.GetAt(0L), "a");
    // The walk back from the cache at 0 runs off the list, so the search falls back to the head.
    EXPECT_EQ(*list.GetAt(-7L), "a");
    EXPECT_EQ(list.GetAt(5L), nullptr);
    EXPECT_EQ(list.GetAt(100L), nullptr);
}

TEST_F(CListTest, AddHeadKeepsTheCachedElementUnderItsNewIndex)
{
    fill({"a", "b", "c"});
    EXPECT_EQ(*list.GetAt(2L), "c");
    std::string head = "x";
    list.AddHead(&head);
    // The cached index moved from 2 to 3 with the new head, so "c" is found without a step.
    EXPECT_EQ(*list.GetAt(3L), "c");
    EXPECT_EQ(*list.GetAt(2L), "b");
    EXPECT_EQ(*list.GetAt(0L), "x");
    EXPECT_EQ(list.GetCount(), 4);
}

TEST_F(CListTest, InsertAndRemoveKeepBothEndsAndDropTheCache)
{
    fill({"a", "b"});
    EXPECT_EQ(*list.GetAt(1L), "b");
    std::string x = "x", y = "y";
    EXPECT_EQ(list.InsertBefore(list.FindIndex(0), &x), 1);
    EXPECT_EQ(list.InsertAfter(list.FindIndex(2), &y), 1);
    EXPECT_EQ(list.InsertAfter(nullptr, &y), 0);
    EXPECT_EQ(list.InsertBefore(nullptr, &y), 0);
    EXPECT_EQ(contents(list), (std::vector<std::string>{"x", "a", "b", "y"}));
    EXPECT_EQ(*list.GetAt(1L), "a");

    auto position = list.FindIndex(3);
    EXPECT_EQ(*list.RemoveAt(position), "y");
    EXPECT_EQ(position, nullptr);
    position = list.FindIndex(0);
    EXPECT_EQ(*list.RemoveAt(position), "x");
    EXPECT_EQ(*list.GetAt(position), "a");
    EXPECT_EQ(list.RemoveAt(position = nullptr), nullptr);
    EXPECT_EQ(contents(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*list.GetAt(1L), "b");
    EXPECT_EQ(list.GetAt(2L), nullptr);
}

TEST(CListGrowTest, AGrowingListAppendsDefaultsUpToTheIndex)
{
    CList<std::string> list(true);
    std::string* last = list.GetAt(2L);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(-1L), list.GetAt(0L));
    CList<std::string> empty(true);
    // A negative index never makes the list grow, so an empty one has nothing to give.
    EXPECT_EQ(empty.GetAt(-1L), nullptr);
    // The list made these strings itself, and its destructor would delete only the nodes.
    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
