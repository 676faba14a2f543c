/*
 * Checks three ways of taking a folder off the front of a path, with tables that pair each input
 * with its expected result. GetRelativePath is lenient: it ignores letter case and blanks around
 * the base, and hands back the path as given when it lies outside. PathInside is strict and
 * answers with no value instead. Both of these tests use made-up paths, while PathInsideAfterLinks
 * is tried on real links in a temporary folder, because its answer depends on where they lead.
 */
#include "Platform/Files/RelativePath.h"

#include "Platform/Testing/TemporaryFolder.h"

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
    // Both sides are normalised before they are compared: base "/plant/S1/.." becomes "/plant" and
    // "/plant/./S1//x.prg" becomes "/plant/S1/x.prg", which leaves "S1/x.prg". The result keeps
    // the letter case of the path, not of the base. An empty or blank base removes nothing.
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
        // A string_view carries its length, so the row with a zero byte in it arrives whole. A
        // const char* would end at that byte.
        std::string_view path;
        const char* folder;
        std::optional<std::string> inside;
    };
    using namespace std::string_view_literals;
    // The comparison stops at whole names, so "R10" is not inside "R1", and the folder itself is
    // not inside itself, with or without a final slash. A trailing slash after a real part is
    // kept, as in "Controller/".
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

// A file made through a link lands where the link points, also when nothing stands there yet.
TEST(RelativePath, APathIsInsideAfterLinksOnlyWhereEveryLinkOnTheWayLeadsInside)
{
    const testing_support::TemporaryFolder folder;
    const std::filesystem::path inside = folder.path() / "Controller";
    std::filesystem::create_directories(inside / "SUB");
    std::filesystem::create_directories(folder.path() / "outside");
    folder.write("outside/OLD.PRG", "outside");
    // Link targets are relative to the folder that holds the link, so "../outside" climbs out of
    // Controller.
    std::filesystem::create_symlink("../outside/OLD.PRG", inside / "OUT.PRG");
    // Nothing exists at the target, so a check that resolves only existing files would miss that a
    // write here creates a file outside.
    std::filesystem::create_symlink("../outside/new.txt", inside / "DANGLING.PRG");
    // The first hop stays inside and the second leaves, so looking at one link is not enough.
    std::filesystem::create_symlink("DANGLING.PRG", inside / "CHAIN.PRG");
    // Here the link stands in the middle of the path, as the folder of "GONE/x.prg", rather than
    // at its end.
    std::filesystem::create_symlink("../outside/MISSING", inside / "GONE");
    // This one also leads to a file not yet there, but inside, so it is accepted. The answer is
    // the name asked for, "NEW.PRG", not the "SUB/NEW.PRG" it leads to.
    std::filesystem::create_symlink("SUB/NEW.PRG", inside / "NEW.PRG");
    struct Case {
        const char* path;
        std::optional<std::string> inside;
    };
    const Case cases[] = {
        {"SUB/MAIN.PRG", "SUB/MAIN.PRG"},
        {"NEW.PRG", "NEW.PRG"},
        {"OUT.PRG", std::nullopt},
        {"DANGLING.PRG", std::nullopt},
        {"CHAIN.PRG", std::nullopt},
        {"GONE/x.prg", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::PathInsideAfterLinks((inside / c.path).string(), inside.string()), c.inside) << c.path;
}

} // namespace
