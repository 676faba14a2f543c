/*
 * Stores byte blocks in an area of fixed size and reads them back by the index that store_puts
 * returned, checking free space, refusals and the moving of blocks when space is split. A last
 * test looks up functions of the running process by name.
 */
#include "SyntaxChecker/objlib.h"
#include "SyntaxChecker/store.h"
#include "SyntaxChecker/tests/TestTask.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_support::captured_stdout;

class Area {
public:
    // The byte size is rounded up to whole words, 164 bytes giving 41. The area is set up in the
    // body because it needs the memory to exist.
    Area(int32_t indices, int32_t dataSize)
        : m_memory(static_cast<size_t>(store_sizes(indices, dataSize) + 3) / 4)
    {
        m_size = store_inits(area(), indices, dataSize);
    }
    STORE_AREA* area() { return reinterpret_cast<STORE_AREA*>(m_memory.data()); }
    int32_t size() const { return m_size; }

private:
    std::vector<int32_t> m_memory;
    int32_t m_size = 0;
};

TEST(StorageArea, SizesAndFreeBytes)
{
    Area area(3, 100);
    EXPECT_EQ(area.size(), 164);
    EXPECT_EQ(store_mem_chk(area.area()), 100);
    EXPECT_EQ(store_mem_calc(area.area(), 2), 68);
    const char data[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(store_puts(area.area(), data, 5), 0);
    // The 5 bytes stored take 6 of the 100.
    EXPECT_EQ(store_mem_chk(area.area()), 94);
    EXPECT_EQ(memcmp(store_gets(area.area(), 0), data, 5), 0);
}

TEST(StorageArea, IndexTableRunsOut)
{
    Area area(3, 100);
    const char data[10] = "123456789";
    EXPECT_EQ(store_puts(area.area(), data, 10), 0);
    EXPECT_EQ(store_puts(area.area(), data, 10), 1);
    EXPECT_EQ(store_puts(area.area(), data, 10), 2);
    // Three entries fill the index table, so the fourth is refused although data space is left.
    int16_t fourth = 0;
    const std::string out = captured_stdout([&] { fourth = store_puts(area.area(), data, 10); });
    EXPECT_EQ(fourth, -1);
    EXPECT_NE(out.find(" No more index in storage area\n"), std::string::npos);
    EXPECT_EQ(store_puts(area.area(), data, 0), -1);
}

TEST(StorageArea, SmallRemainderStaysWithTheBlock)
{
    Area area(3, 100);
    const std::vector<char> data(90, 'x');
    EXPECT_EQ(store_puts(area.area(), data.data(), 90), 0);
    // The 10 bytes left over are too few for a block of their own and are counted with the stored
    // one.
    EXPECT_EQ(store_mem_chk(area.area()), 0);
}

TEST(StorageArea, PutCompactsAroundAHoleAndKeepsTheOtherEntries)
{
    Area area(4, 100);
    const std::string first(20, 'a');
    const std::string second(20, 'b');
    const std::string third(20, 'c');
    ASSERT_EQ(store_puts(area.area(), first.data(), 20), 0);
    ASSERT_EQ(store_puts(area.area(), second.data(), 20), 1);
    ASSERT_EQ(store_puts(area.area(), third.data(), 20), 2);
    ASSERT_EQ(store_dels(area.area(), 1), 0);
    // Three blocks of 20 leave 40 bytes at the end, and the deletion opens a hole of 20. The 50
    // bytes fit once both are joined, which moves a block but not its index. The freed index 1 is
    // reused, and the last 10 bytes stay with the new block.
    const std::string large(50, 'L');
    EXPECT_EQ(store_puts(area.area(), large.data(), 50), 1);
    EXPECT_EQ(store_mem_chk(area.area()), 0);
    EXPECT_EQ(std::string(static_cast<char*>(store_gets(area.area(), 0)), 20), first);
    EXPECT_EQ(std::string(static_cast<char*>(store_gets(area.area(), 2)), 20), third);
    EXPECT_EQ(std::string(static_cast<char*>(store_gets(area.area(), 1)), 50), large);
}

TEST(StorageArea, DeletedAndInvalidIndicesAreRefused)
{
    Area area(3, 100);
    const char data[4] = "abc";
    ASSERT_EQ(store_puts(area.area(), data, 4), 0);
    EXPECT_EQ(store_dels(area.area(), 0), 0);
    EXPECT_EQ(store_gets(area.area(), 0), nullptr);
    EXPECT_EQ(store_dels(area.area(), 0), -1);
    for (int16_t index : {-1, 3, 4})
        EXPECT_EQ(store_gets(area.area(), index), nullptr) << index;
}

TEST(ObjectLibrary, FindsExportedFunctionsOfTheProcess)
{
    // Starts as neither null nor a real function, so the call must write it.
    void* address = reinterpret_cast<void*>(1);
    EXPECT_EQ(objlib_get_symbol_address("fopen", &address), 0);
    EXPECT_EQ(address, dlsym(RTLD_DEFAULT, "fopen"));
    EXPECT_EQ(objlib_get_symbol_address("no_such_task_ntmain", &address), -1);
    EXPECT_EQ(address, nullptr);
}

} // namespace
} // namespace vq7
