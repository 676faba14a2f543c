// The endpoint texts of a transfer, the folder paths it normalises and the plain names it joins to them.

#include "Shared/ControllerAccess/Endpoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

using namespace kvshared;

TEST(Endpoint, AnEndpointTextNamesALocalOrAnFtpFolder)
{
    struct Case {
        const char* text;
        const char* path;
        const char* server;
        bool isFtp;
    } const cases[] = {
        {"192.168.0.10;/hd0a/PRGs/", "/hd0a/PRGs/", "192.168.0.10", true},
        {"C:\\Data\\PRGs", "C:\\Data\\PRGs", " ", false},
        {"/home/u/PRGs/", "/home/u/PRGs/", " ", false},
        {";/hd0a/", "/hd0a/", "", true},
        {"10.0.0.5;a;b", "a;b", "10.0.0.5", true},
        {"", "", " ", false},
    };
    for (const Case& c : cases) {
        Endpoint endpoint;
        endpoint.SplitEndpoint(c.text);
        EXPECT_EQ(endpoint.path, c.path) << c.text;
        EXPECT_EQ(endpoint.server, c.server) << c.text;
        EXPECT_EQ(endpoint.isFtp, c.isFtp) << c.text;
    }
    // On a reused Endpoint the former server therefore stays after a local path; isFtp must be
    // asked, not the server.
    Endpoint kept;
    kept.SplitEndpoint("10.0.0.5;/x/");
    kept.SplitEndpoint("/local/");
    EXPECT_EQ(kept.server, "10.0.0.5");
    EXPECT_FALSE(kept.isFtp);
}

// Backslashes become slashes and a run of them at the end shrinks to one, but the two that open a
// network share stay. An empty path becomes "/".
TEST(Endpoint, FolderPathsEndInOneSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Data\\PRGs\\", "C:/Data/PRGs/"},
        {"/hd0a/PRGs", "/hd0a/PRGs/"},
        {"", "/"},
        {"/", "/"},
        {"C:\\", "C:/"},
        {"\\\\server\\share\\dir\\", "//server/share/dir/"},
        {"C:\\Data", "C:/Data/"},
        {"C:/", "C:/"},
        {"/robot//", "/robot/"},
        {"\\/\\", "/"},
    };
    for (const auto& [path, normal] : cases)
        EXPECT_EQ(FolderPath::NormalizeFolderPath(path), normal) << path;
}

TEST(Endpoint, OnlyPlainNamesAreJoinedToAFolder)
{
    // The name with a zero byte needs its length of 3 given; as a plain literal it would end at
    // the zero and be the valid name "a".
    const std::pair<std::string, bool> cases[] = {
        {"MAIN.PRG", true}, {"my prog.prg", true}, {"..x", true},  {"", false},
        {".", false},       {"..", false},         {"../evil.prg", false}, {"a/b.prg", false},
        {"a\\b.prg", false}, {std::string("a\0b", 3), false}, {"a\rb", false}, {"a\nb", false},
    };
    for (const auto& [name, plain] : cases) {
        std::filesystem::path joined;
        EXPECT_EQ(FolderPath::joinInside("/tmp/base/", name, joined), plain) << name;
        if (plain) {
            EXPECT_EQ(joined, std::filesystem::path("/tmp/base") / name);
        }
    }
}

} // namespace
