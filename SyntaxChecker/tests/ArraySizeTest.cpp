#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"
#include "SyntaxChecker/tests/HeapState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Data of 2 GiB or more: its size is worked out without wrapping, the link refuses it as memory full, and no value
// is written past the block the heap gave (a wrapped size once got an 8-byte block for a 16-byte array header).

namespace vq7::testing_support {
namespace {

struct OversizedData {
    const char* name;
    const char* declarations;
    int linkStatus;
};

std::string nestedRecordsOfStrings(int depth)
{
    std::string text = "  RECORD r0\n    string a;\n    string b;\n  ENDRECORD\n";
    for (int level = 1; level <= depth; ++level) {
        const std::string inner = "r" + std::to_string(level - 1);
        text += "  RECORD r" + std::to_string(level) + "\n    " + inner + " a;\n    " + inner + " b;\n  ENDRECORD\n";
    }
    return text + "  VAR r" + std::to_string(depth) + " v;\n";
}

const std::string kNestedRecords = nestedRecordsOfStrings(28);

const OversizedData kOversizedData[] = {
    {"TwoGiBOfNum", "  VAR num a{8388608, 64};\n", PGM_TELL_MEMFULL},
    {"TwoDimensionsOf4194304", "  VAR num a{4194304, 4194304};\n", PGM_TELL_MEMFULL},
    {"ThreeDimensionsOf2048", "  VAR num a{2048, 2048, 2048};\n", PGM_TELL_MEMFULL},
    {"ThreeDimensionsOf65536", "  VAR num a{65536, 65536, 65536};\n", PGM_TELL_MEMFULL},
    {"LargestDimensionsOfStrings", "  VAR string a{8388608, 8388608, 8388608};\n", PGM_TELL_MEMFULL},
    {"ArrayOfRecords", "  RECORD pair\n    string a;\n    string b;\n  ENDRECORD\n  VAR pair p{8388608, 8};\n",
     PGM_TELL_MEMFULL},
    {"RecordsOfRecordsDoubling", kNestedRecords.c_str(), PGM_TELL_MEMFULL},
    {"DimensionBeyondTheIntegerRange", "  VAR num a{2147483647, 2};\n", PGM_TELL_IKTERROR},
};

void PrintTo(const OversizedData& data, std::ostream* out)
{
    *out << data.name;
}

class ArraySize : public ConfiguredTask, public ::testing::WithParamInterface<OversizedData> {};

TEST_P(ArraySize, DataBeyondTheHeapIsRefusedByTheLinkAndTheHeapStaysWhole)
{
    const HeapState beforeConfig = heapStateOf(m_heap);
    load("MODULE Big\n" + std::string(GetParam().declarations) + "ENDMODULE\n");
    EXPECT_EQ(pgm_task_link(m_task, 0, nullptr), GetParam().linkStatus);
    ASSERT_EQ(pgm_free(m_task, 0), OK);
    m_task = nullptr;
    EXPECT_EQ(heapStateOf(m_heap), beforeConfig);
}

INSTANTIATE_TEST_SUITE_P(Declarations, ArraySize, ::testing::ValuesIn(kOversizedData),
                         [](const auto& info) { return std::string(info.param.name); });

class RoutineArraySize : public ConfiguredTask {};

// The routine's frame cannot be had: the call ends the run as a stack overflow, with nothing written.
TEST_F(RoutineArraySize, ACallOfARoutineWithLocalDataBeyondTheHeapEndsTheRun)
{
    load("MODULE Big\n"
         "  PROC main()\n"
         "    VAR num a{8388608, 64};\n"
         "    a{1, 1} := 1;\n"
         "  ENDPROC\n"
         "ENDMODULE\n");
    startOnMain();
    std::string output;
    EXPECT_EQ(runToStop(&output), PGM_TELL_IKTFATAL);
    EXPECT_NE(output.find("Run time stack overflow"), std::string::npos) << output;
}

} // namespace
} // namespace vq7::testing_support
