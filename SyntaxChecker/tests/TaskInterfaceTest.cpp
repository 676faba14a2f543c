#include "Platform/Testing/TemporaryFolder.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The task interface beneath CheckSyntax: configuration on a common heap, the state guard of a load, and what the
// reduction actions leave in the task.

namespace vq7 {
namespace {

constexpr uint32_t kHeapBytes = 1482196;
constexpr uint32_t kTextBytes = 200000;
constexpr int32_t kDataBytes = 300000;
constexpr int32_t kOwner = 99;

class TaskInterface : public ::testing::Test {
protected:
    void SetUp() override
    {
        tx_init(0, m_texts.data(), kTextBytes, 2, 5003);
        ASSERT_EQ(tx_load((std::string(KELVANE_PROGRAM_FOLDER) + "/pgmbtn.eng").c_str(), 0), 0);
        ASSERT_EQ(sdb_init(0, m_data.data(), kDataBytes, 1), 0);
        m_sdbid = sdb_new("PGMTT", kOwner, 100, 20);
        m_heapSemaphore = os_semb_create(0, 1, OS_SEMID_HEAP);
        m_taskSemaphore = os_semb_create(0, 1, OS_SEMID_TASK);
        const auto heapBytes = static_cast<uint32_t>(m_heapBlock.size() * sizeof(uint64_t));
        ASSERT_EQ(pgm_init(m_heapBlock.data(), heapBytes, m_heapSemaphore, &m_heap), OK);
        std::filesystem::create_directories(m_folder.path() / "Temp");
    }
    void TearDown() override
    {
        if (m_task != nullptr) {
            EXPECT_EQ(pgm_free(m_task, 0), OK);
        }
        sdb_release();
        tx_release();
        os_sem_delete(m_taskSemaphore);
        os_sem_delete(m_heapSemaphore);
    }

    int configure(PGM_HEAP* heap)
    {
        const std::string work = (m_folder.path() / "Temp").string();
        PGM_CONFIG config{};
        config.number = 1;
        config.name = "TASK1";
        config.heap = heap;
        config.semaphore = m_taskSemaphore;
        config.sdbid = m_sdbid;
        config.language = 1;
        config.archive = pgmbtn_archive;
        config.textResource = PGM_BTN_RESOURCE;
        config.workFolder = work.c_str();
        config.allocate = std::malloc;
        config.release = std::free;
        return pgm_config(&config, &m_task);
    }

    // The module symbols of the task's module list, front first.
    std::vector<std::string> moduleNames()
    {
        std::vector<std::string> names;
        for (PGM_INFCELL* cell = pgm_task_record(m_task)->taskNode->word[1].list; cell != nullptr; cell = cell->next)
            names.emplace_back(cell->item->word[0].sym->name);
        return names;
    }

    ::testing_support::TemporaryFolder m_folder;
    std::vector<char> m_texts = std::vector<char>(kTextBytes);
    std::vector<char> m_data = std::vector<char>(kDataBytes);
    std::vector<uint64_t> m_heapBlock = std::vector<uint64_t>((kHeapBytes + 7) / 8);
    int m_sdbid = -1;
    SEM_ID m_heapSemaphore = nullptr;
    SEM_ID m_taskSemaphore = nullptr;
    PGM_HEAP* m_heap = nullptr;
    PGM_TASK* m_task = nullptr;
};

TEST_F(TaskInterface, ABlockThatIsNoCommonHeapIsRefused)
{
    std::vector<uint64_t> plain((kHeapBytes + 7) / 8);
    EXPECT_EQ(configure(reinterpret_cast<PGM_HEAP*>(plain.data())), PGM_TELL_ILLPGMID);
    EXPECT_EQ(m_task, nullptr);
}

TEST_F(TaskInterface, ALoadIsRefusedUnlessTheTaskIsReady)
{
    ASSERT_EQ(configure(m_heap), OK);
    const std::string file = m_folder.write("main.prg", "MODULE Main\nENDMODULE\n").string();
    pgm_state_set(m_task, PGM_STATE_EXEC);
    EXPECT_EQ(pgm_task_load(m_task, file.c_str(), 0), PGM_TELL_ILLPGMSTATE);
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "Temp" / "pgmcpl1.log"));
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_EMPTY);
    pgm_state_set(m_task, PGM_STATE_READY);
    EXPECT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_LOADED);
}

TEST_F(TaskInterface, PlaceholderModulesAreNamedAndAggregatesReplaceTheirReferences)
{
    ASSERT_EQ(configure(m_heap), OK);
    const std::string file = m_folder
                                 .write("main.prg", "MODULE <ID>\n"
                                                    "  VAR num a{2} := <*3>;\n"
                                                    "  VAR num b{2} := <*4>;\n"
                                                    "AGGDEF\n"
                                                    "  <*3> := [1, 2];\n"
                                                    "ENDAGGDEF\n"
                                                    "ENDMODULE\n"
                                                    "MODULE <ID>\n"
                                                    "ENDMODULE\n")
                                 .string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    EXPECT_EQ(moduleNames(), (std::vector<std::string>{"<mod1>", "<mod2>"}));
    PGM_INFNODE* module = pgm_task_record(m_task)->taskNode->word[1].list->item;
    PGM_INFCELL* data = module->word[2].list;
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->next, nullptr);
    EXPECT_EQ(data->item->word[3].node->kind, PGMINF_AGG);
    EXPECT_EQ(data->next->item->word[3].node->kind, PGMINF_PHR);
}

} // namespace
} // namespace vq7
