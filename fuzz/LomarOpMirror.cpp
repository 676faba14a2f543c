// Any program text goes through the main program's mirror command without harm. What a mirror writes reads
// again; in the plane at 0 the mirror is its own inverse, so mirroring its output twice gives that output.
// The first byte of the input chooses the plane and the plane's place; the rest is the program file.

#include "Platform/Testing/BuildFolders.h"
#include "fuzz/FuzzCheck.h"

#include "Shared/LomarOp/LomarOpClient.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int succeeded = 1;

struct Mirror {
    Mirror()
    {
        // The settings file is read from the configuration folder: an empty one of our own gives the defaults.
        ::setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1);
        kelvanefuzz::require(library.IsLoaded(), "the library loads", library.Error());
    }

    // The mirror of text, or nothing when the run failed.
    bool run(const std::string& text, int plane, double offset, std::string& mirrored)
    {
        const std::filesystem::path input = folder.write("input.mod", text);
        const std::filesystem::path output = folder.file("output.mod");
        std::filesystem::remove(output);
        if (library.MirrorProgram(plane, offset, input.string(), output.string()) != succeeded)
            return false;
        mirrored = testing_support::TemporaryFolder::read(output);
        return true;
    }

    testing_support::TemporaryFolder folder;
    lomarop_client::LomarOpClient library{std::filesystem::path(testing_support::BuildFolders::programFolder()) / "libLomarOp.so"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Mirror mirror;
    if (size == 0)
        return 0;
    const int plane = data[0] & 1;
    const double offset = (data[0] & 2) != 0 ? 125.5 : 0.0;
    const std::string program(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string once;
    if (!mirror.run(program, plane, offset, once))
        return 0;
    std::string twice;
    kelvanefuzz::require(mirror.run(once, plane, offset, twice), "a mirrored program mirrors again",
                         program + "\n-- mirrored:\n" + once);
    if (offset != 0.0)
        return 0;
    std::string thrice;
    kelvanefuzz::require(mirror.run(twice, plane, offset, thrice) && thrice == once,
                         "a mirror in the plane at 0 is its own inverse",
                         program + "\n-- once:\n" + once + "\n-- three times:\n" + thrice);
    return 0;
}
