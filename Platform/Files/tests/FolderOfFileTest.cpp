/*
 * Runs a table of paths: the last component is cut off when a dot stands anywhere before or in it,
 * so the dot in a folder name makes /plant/S.1/R1 give /plant/S.1/.
 */
#include "Platform/Files/FolderOfFile.h"

#include <gtest/gtest.h>

namespace {

TEST(FolderOfFile, APathWithADotLosesItsLastComponent)
{
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"/plant/S1/Station.xml", "/plant/S1/"},
        {"/plant/Linje ø/Station.xml", "/plant/Linje ø/"},
        {"/plant/S.1/R1", "/plant/S.1/"},
        {"/plant/S1/", "/plant/S1/"},
        // No dot, or no separator: unchanged.
        {"/plant/S1", "/plant/S1"},
        {"Station.xml", "Station.xml"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::GetFolderOfFile(c.path), c.folder) << c.path;
}

} // namespace
