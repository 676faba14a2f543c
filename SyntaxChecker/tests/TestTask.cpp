/*
 * Builds a task record for a test on a heap laid out inside the object's own block. The heap must
 * exist before the error queue and the object lists are set up, as both belong to a task that
 * already points to it.
 */
#include "SyntaxChecker/tests/TestTask.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmtsb.h"

#include <cstdio>

namespace vq7::testing_support {

TestTask::TestTask(const char* name, uint32_t heapBytes)
    : m_block(heapBytes)
{
    m_semaphore = os_semb_create(0, 1, OS_SEMID_HEAP);
    EXPECT_EQ(pgm_init(m_block.data(), heapBytes, m_semaphore, &m_heap), OK);
    m_task.heap = m_heap;
    snprintf(m_task.name, sizeof m_task.name, "%s", name);
    m_task.taskNumber = 1;
    EXPECT_EQ(pgm_errqueue_init(&m_task), OK);
    EXPECT_EQ(pgm_objlists_init(&m_task), OK);
}

TestTask::~TestTask()
{
    // Taken down in the reverse order of the constructor. The block is a member and outlives this
    // body.
    pgm_objlists_free(&m_task);
    pgm_errqueue_free(&m_task);
    os_sem_delete(m_semaphore);
}

} // namespace vq7::testing_support
