/*
 * Checks that WindowsPath turns backslash paths into native ones and back, and that a path stays
 * relative unless a base folder is given.
 */
#include "Platform/Files/WindowsPath.h"

#include <gtest/gtest.h>

namespace {

using platform::WindowsPath;

TEST(WindowsPath, BackslashesBecomeSlashesAndRelativePathsStayRelative)
{
    struct Case {
        const char* windows;
        const char* native;
    };
    // The leading .. of the second case must survive, and the last two cases must pass through
    // unchanged.
    const Case cases[] = {
        {"Programs\\Station1\\main.prg", "Programs/Station1/main.prg"},
        {"..\\Mappings\\robots.csv", "../Mappings/robots.csv"},
        {"main.prg", "main.prg"},
        {"/already/native", "/already/native"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowsPath::toNative(c.windows), std::filesystem::path(c.native)) << c.windows;
}

TEST(WindowsPath, RelativePathsAreTakenFromTheBaseFolder)
{
    EXPECT_EQ(WindowsPath::toNative("Controller\\Index\\a.ndx", "/factory/Station1"),
              std::filesystem::path("/factory/Station1/Controller/Index/a.ndx"));
    // An absolute path ignores the base folder.
    EXPECT_EQ(WindowsPath::toNative("/opt/factory/Factory.xml", "/factory"),
              std::filesystem::path("/opt/factory/Factory.xml"));
}

TEST(WindowsPath, StoredRelativePathsUseBackslashes)
{
    EXPECT_EQ(WindowsPath::toWindows("Controller/Index/a.ndx"), "Controller\\Index\\a.ndx");
    // The round trip must give back the stored text exactly, .. included.
    EXPECT_EQ(WindowsPath::toWindows(WindowsPath::toNative("..\\Temp\\x.tmp")), "..\\Temp\\x.tmp");
}

} // namespace
