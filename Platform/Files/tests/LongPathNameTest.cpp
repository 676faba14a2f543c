/*
 * Checks that an absolute path to an existing file comes back with links and .. steps resolved,
 * while a missing file, a relative path or an empty one gives an empty string.
 */
#include "Platform/Files/LongPathName.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(LongPathName, AnExistingPathComesBackWholeAndAnyOtherEmpty)
{
    testing_support::TemporaryFolder folder;
    // The temporary folder may itself lie behind a link, so the expected paths start from its
    // canonical form.
    const std::filesystem::path real = std::filesystem::canonical(folder.path());
    std::filesystem::create_directories(real / "Brush Tables");
    std::ofstream(real / "Brush Tables" / "Front.prg") << "MODULE Front\n";
    std::filesystem::create_directory_symlink(real / "Brush Tables", real / "link");

    const std::string full = (real / "Brush Tables" / "Front.prg").string();
    EXPECT_EQ(platform::LongPathName(full), full);
    EXPECT_EQ(platform::LongPathName((real / "link" / ".." / "link" / "Front.prg").string()), full);
    EXPECT_EQ(platform::LongPathName((real / "Brush Tables" / "Missing.prg").string()), "");
    EXPECT_EQ(platform::LongPathName("Brush Tables/Front.prg"), "");
    EXPECT_EQ(platform::LongPathName(""), "");
}

} // namespace
