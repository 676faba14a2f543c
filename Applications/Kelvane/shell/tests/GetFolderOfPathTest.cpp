// The folder of a Windows path keeps its last backslash; a name without one stays as it is.

#include "Applications/Kelvane/shell/GetFolderOfPath.h"

#include <gtest/gtest.h>

namespace {

TEST(GetFolderOfPath, KeepsEverythingUpToTheLastBackslash)
{
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"", ""},
        {"C:\\Qor\\Kelvane\\Kelvane.exe", "C:\\Qor\\Kelvane\\"},
        {"C:\\Qor\\Kelvane\\", "C:\\Qor\\Kelvane\\"},
        {"LomarInstructions.xml", "LomarInstructions.xml"},
        {"\\\\server\\share", "\\\\server\\"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(kelvane::GetFolderOfPath(testCase.path), testCase.folder) << testCase.path;
}

} // namespace
