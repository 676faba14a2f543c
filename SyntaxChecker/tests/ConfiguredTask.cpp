/*
 * Takes a program from text to a finished run on a task configured with real text and data bases.
 * SetUp() prepares the bases, semaphores and heap; load() configures the task and loads the
 * program; startOnMain() links, initialises and starts it; and executeToStop() steps it until it
 * no longer asks to be polled. The remaining methods read module names and variable values from
 * the loaded tree. The steps share m_task and must come in this order.
 */
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tests/SingleTaskConfig.h"
#include "SyntaxChecker/tests/TestTask.h"
#include "SyntaxChecker/tx.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vq7::testing_support {

namespace {

constexpr uint32_t kConfiguredTextBytes = 200000;
constexpr int32_t kConfiguredDataBytes = 300000;
constexpr int32_t kConfiguredOwner = 99;

} // namespace

void ConfiguredTask::SetUp()
{
    m_texts.resize(kConfiguredTextBytes);
    m_data.resize(kConfiguredDataBytes);
    tx_init(0, m_texts.data(), kConfiguredTextBytes, 2, 5003);
    ASSERT_EQ(tx_load((::testing_support::BuildFolders::programFolder() + "/pgmbtn.eng").c_str(), 0), 0);
    ASSERT_EQ(sdb_init(0, m_data.data(), kConfiguredDataBytes, 1), 0);
    m_sdbid = sdb_new("PGMTT", kConfiguredOwner, 100, 20);
    // CheckSyntax opens its data base too; persistents are made only in an open one.
    ASSERT_EQ(sdb_open(nullptr, kConfiguredOwner), m_sdbid);
    m_heapSemaphore = os_semb_create(0, 1, OS_SEMID_HEAP);
    m_taskSemaphore = os_semb_create(0, 1, OS_SEMID_TASK);
    // The heap block is made of 64-bit words, while pgm_init wants its size in bytes.
    const auto heapBytes = static_cast<uint32_t>(m_heapBlock.size() * sizeof(uint64_t));
    ASSERT_EQ(pgm_init(m_heapBlock.data(), heapBytes, m_heapSemaphore, &m_heap), OK);
    std::filesystem::create_directories(m_folder.path() / "Temp");
}

// The task is freed first, while the data base, texts and semaphores it was configured with still
// exist. It is null when a test never configured one.
void ConfiguredTask::TearDown()
{
    if (m_task != nullptr) {
        EXPECT_EQ(pgm_free(m_task, 0), OK);
    }
    sdb_release();
    tx_release();
    os_sem_delete(m_taskSemaphore);
    os_sem_delete(m_heapSemaphore);
}

int ConfiguredTask::configure(PGM_HEAP* heap)
{
    // The configuration holds a pointer into this string, so the string has to live until
    // pgm_config has returned.
    const std::string work = (m_folder.path() / "Temp").string();
    PGM_CONFIG config = SingleTaskConfig(heap, m_taskSemaphore, m_sdbid, work.c_str());
    return pgm_config(&config, &m_task);
}

void ConfiguredTask::load(const std::string& text)
{
    ASSERT_EQ(configure(m_heap), OK);
    const std::string file = m_folder.write("main.prg", text).string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
}

// Counts modules from 1: for n = 3 the loop takes two steps. A number past the last module gives
// null.
PGM_INFNODE* ConfiguredTask::module(int n)
{
    PGM_INFCELL* cell = pgm_task_record(m_task)->taskNode->word[1].list;
    for (int i = 1; i < n && cell != nullptr; ++i)
        cell = cell->next;
    return cell != nullptr ? cell->item : nullptr;
}

// Looks only among the declarations of the first module and reads the value as a float, so the
// variable must be a number. A name that is not found records a failure and returns 0, and the
// test carries on.
float ConfiguredTask::numValue(const char* name)
{
    PGM_INFNODE* first = module(1);
    for (PGM_INFCELL* cell = first != nullptr ? first->word[2].list : nullptr; cell != nullptr; cell = cell->next) {
        PGM_SYMBOL* symbol = cell->item->word[0].sym;
        if (strcmp(symbol->name, name) == 0)
            return *static_cast<float*>(symbol->data.value);
    }
    ADD_FAILURE() << "no variable " << name;
    return 0;
}

std::vector<std::string> ConfiguredTask::moduleNames()
{
    std::vector<std::string> names;
    for (PGM_INFCELL* cell = pgm_task_record(m_task)->taskNode->word[1].list; cell != nullptr; cell = cell->next)
        names.emplace_back(cell->item->word[0].sym->name);
    return names;
}

// Expects a task that is already linked and initialised; startOnMain() does those steps itself.
int ConfiguredTask::runMain()
{
    startAtMain();
    return executeToStop();
}

std::string ConfiguredTask::fileText(const std::string& path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ConfiguredTask::startOnMain()
{
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    startAtMain();
}

// The program pointer has to be set to main before the task is started.
void ConfiguredTask::startAtMain()
{
    const PGM_TASKSETREQ onMain{PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "main"};
    ASSERT_EQ(pgm_task_set(m_task, &onMain), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
}

// At the step limit the result is still PGM_SUCC_POLL, so a program that never ends shows up as
// that status and does not hang the test.
int ConfiguredTask::executeToStop()
{
    // More steps than any program of the tests takes; a run that reaches it has not ended.
    constexpr int kStepLimit = 10000;
    int result = PGM_SUCC_POLL;
    for (int step = 0; step < kStepLimit && result == PGM_SUCC_POLL; ++step)
        result = pgm_task_execute(m_task);
    return result;
}

// The output of an earlier run is replaced, not extended.
int ConfiguredTask::runToStop(std::string* output)
{
    int result = PGM_SUCC_POLL;
    *output = captured_stdout([&] { result = executeToStop(); });
    return result;
}

} // namespace vq7::testing_support
