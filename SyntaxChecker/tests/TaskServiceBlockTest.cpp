/*
 * Exercises the object lists of a task record and its count of held semaphores. Two helpers walk a
 * list with an iterator and return the kinds they meet, so a test can compare a whole list with
 * one vector. The main list, the numbered lists and the named lists keep their entries apart by
 * the call used and the list number. Tests start from a fresh TestTask, whose heap also shows when
 * a list had to take memory.
 */
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/tests/TestTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_support::captured_stdout;
using testing_support::TestTask;

// Gives the kinds in reading order. The loop reads an entry before it tests the iterator, so an
// empty list has to be turned away first. A null iterator starts the walk, and it is null again
// once the last entry has been handed out.
std::vector<int> kinds_of_main_list(PGM_TASK* task)
{
    std::vector<int> kinds;
    if (!pgm_objlist_any(task))
        return kinds;
    PGM_OBJNODE* iterator = nullptr;
    do {
        int kind = 0;
        void* object = nullptr;
        pgm_objlist_next(task, &iterator, &kind, &object);
        kinds.push_back(kind);
    } while (iterator != nullptr);
    return kinds;
}

// The same walk for one numbered list, with the number passed to both calls.
std::vector<int> kinds_of_numbered_list(PGM_TASK* task, int number)
{
    std::vector<int> kinds;
    if (!pgm_objlist_any_n(task, number))
        return kinds;
    PGM_OBJNODE* iterator = nullptr;
    do {
        int kind = 0;
        void* object = nullptr;
        pgm_objlist_next_n(task, number, &iterator, &kind, &object);
        kinds.push_back(kind);
    } while (iterator != nullptr);
    return kinds;
}

TEST(ObjectList, ReadsFromTheLastAddedEntryToTheFirst)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    EXPECT_EQ(pgm_objlist_any(task), 0);
    pgm_objlist_add(task, 1, nullptr);
    pgm_objlist_add(task, 2, nullptr);
    pgm_objlist_add(task, 3, nullptr);
    EXPECT_EQ(kinds_of_main_list(task), (std::vector<int>{3, 2, 1}));
}

TEST(ObjectList, ClearedListReusesItsChainHead)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    for (int kind : {1, 2, 3})
        pgm_objlist_add(task, kind, nullptr);
    pgm_objlist_clear(task);
    EXPECT_EQ(pgm_objlist_any(task), 0);
    EXPECT_EQ(pgm_objlist_add(task, 9, nullptr), task->objLists->main.head);
    EXPECT_EQ(kinds_of_main_list(task), (std::vector<int>{9}));
}

TEST(ObjectList, TwentyFirstEntryTakesANodeThatIsKeptAfterClearing)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    // Entries 1 to 20 leave the free bytes as they were, and the 21st takes heap. After the clear,
    // adding 21 entries again costs nothing more, so clearing empties the list without giving the
    // extra node back.
    const uint32_t before = owner.heap()->freeBytes;
    for (int kind = 1; kind <= 20; ++kind)
        pgm_objlist_add(task, kind, nullptr);
    EXPECT_EQ(owner.heap()->freeBytes, before);
    pgm_objlist_add(task, 21, nullptr);
    const uint32_t afterGrowth = owner.heap()->freeBytes;
    EXPECT_LT(afterGrowth, before);
    pgm_objlist_clear(task);
    for (int kind = 1; kind <= 21; ++kind)
        pgm_objlist_add(task, kind, nullptr);
    EXPECT_EQ(owner.heap()->freeBytes, afterGrowth);
}

TEST(ObjectList, CopyOfANumberedListKeepsItsOrder)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    pgm_objlist_add_n(task, 2, 1, nullptr);
    pgm_objlist_add_n(task, 2, 2, nullptr);
    pgm_objlist_add_n(task, 5, 7, nullptr);
    // The copy goes from list 2 to list 5 and replaces the 7 that was there. It reads 2, 1 like
    // its source, although a plain read-and-add loop would turn the order round.
    pgm_objlist_copy_n(task, 2, 5);
    EXPECT_EQ(kinds_of_numbered_list(task, 5), (std::vector<int>{2, 1}));
    // List 3 holds nothing, so copying it empties list 5.
    pgm_objlist_copy_n(task, 3, 5);
    EXPECT_EQ(pgm_objlist_any_n(task, 5), 0);
}

TEST(ObjectList, NamedListCutsNamesTo19Characters)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    int marker = 0;
    // The name has 25 characters. 19 of them are kept, which needs 20 bytes with the terminator.
    pgm_namlist_add(task, 1, 4, &marker, "a_name_of_twenty_five_chr");
    PGM_OBJNODE* iterator = nullptr;
    int kind = 0;
    void* object = nullptr;
    char name[PGM_OBJNODE_NAMESIZE];
    pgm_namlist_next(task, 1, &iterator, &kind, &object, name);
    EXPECT_STREQ(name, "a_name_of_twenty_fi");
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(object, &marker);
    EXPECT_EQ(iterator, nullptr);
    EXPECT_EQ(pgm_namlist_any(task, 8), 0);
}

TEST(HeldSemaphores, ThirdNestedWaitIsRefused)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    SEM_ID semaphores[3] = {os_semb_create(0, 1, OS_SEMID_TASK), os_semb_create(0, 1, OS_SEMID_HEAP),
                            os_semb_create(0, 1, 3999)};
    EXPECT_EQ(pgm_sem_wait(task, semaphores[0], OS_WAIT_FOREVER), 0);
    EXPECT_EQ(pgm_sem_wait(task, semaphores[1], OS_WAIT_FOREVER), 0);
    int third = 0;
    const std::string out =
        captured_stdout([&] { third = pgm_sem_wait(task, semaphores[2], OS_WAIT_FOREVER); });
    EXPECT_EQ(third, -1);
    EXPECT_NE(out.find("Semaphore wait refused"), std::string::npos);
    EXPECT_EQ(task->heldCount, 2);
    // The refused wait did not take the semaphore, so a wait without any delay still gets it. This
    // call goes past the task record and leaves heldCount alone.
    EXPECT_EQ(os_sem_wait(semaphores[2], 0), 0);
    EXPECT_EQ(pgm_sem_post(task, semaphores[1]), 0);
    EXPECT_EQ(pgm_sem_post(task, semaphores[0]), 0);
    EXPECT_EQ(task->heldCount, 0);
    for (SEM_ID semaphore : semaphores)
        os_sem_delete(semaphore);
}

} // namespace
} // namespace vq7
