#include "Platform/Files/RelativePath.h"

#include <gtest/gtest.h>

namespace {

TEST(RelativePath, PathsBelowTheBaseLoseTheBase)
{
    struct Case {
        const char* path;
        const char* base;
        const char* relative;
    };
    const Case cases[] = {
        {"/plant/S1/R1/MAIN.PRG", "/plant", "S1/R1/MAIN.PRG"},
        {"/plant/S1/R1/MAIN.PRG", " /plant/ ", "S1/R1/MAIN.PRG"},
        {"/Plant/s1/Linje ø/x.prg", "/PLANT/", "s1/Linje ø/x.prg"},
        {"/plant/./S1//x.prg", "/plant/S1/..", "S1/x.prg"},
        {"/plant/", "/plant", ""},
        {"/plant/S1/x.prg", "", "/plant/S1/x.prg"},
        {"/plant/S1/x.prg", "   ", "/plant/S1/x.prg"},
        // Outside the base: returned as given.
        {"/home/u/old/plant/S1/R1/MAIN.PRG", "/plant/", "/home/u/old/plant/S1/R1/MAIN.PRG"},
        {"/plant/S1/../../etc/x.prg", "/plant/", "/plant/S1/../../etc/x.prg"},
        {"/plantation/x.prg", "/plant", "/plantation/x.prg"},
        {"/plant", "/plant", "/plant"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::GetRelativePath(c.path, c.base), c.relative) << c.path << " | " << c.base;
}

} // namespace
