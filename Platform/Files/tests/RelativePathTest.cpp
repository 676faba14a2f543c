#include "Platform/Files/RelativePath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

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

TEST(RelativePath, OnlyAPathInsideTheFolderHasAPartInside)
{
    struct Case {
        std::string_view path;
        const char* folder;
        std::optional<std::string> inside;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"/plant/S1/R1/MAIN.PRG", "/plant/S1/R1/", "MAIN.PRG"},
        // The system sees "/plant/S1/R1/..", outside the folder.
        {"/plant/S1/R1/..\0/R1/MAIN.PRG"sv, "/plant/S1/R1/", std::nullopt},
        {"/plant/S1/R1/Controller", "/plant/S1/R1", "Controller"},
        {"/plant/S1/R1/./a/../Controller/", "/plant/S1/R1/", "Controller/"},
        {"/plant/S1/R1", "/plant/S1/R1/", std::nullopt},
        {"/plant/S1/R1/", "/plant/S1/R1", std::nullopt},
        {"/plant/S1/R10/MAIN.PRG", "/plant/S1/R1/", std::nullopt},
        {"/plant/S1/R1/../R2/MAIN.PRG", "/plant/S1/R1/", std::nullopt},
        {"/plant/S1/R1/../r1/MAIN.PRG", "/plant/S1/R1/", std::nullopt},
        {"/PLANT/S1/R1/MAIN.PRG", "/plant/S1/R1/", std::nullopt},
        {"S1/R1/MAIN.PRG", "/plant/S1/R1/", std::nullopt},
        {"", "/plant/", std::nullopt},
        {"/plant/x", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::PathInside(c.path, c.folder), c.inside) << c.path << " | " << c.folder;
}

} // namespace
