// The secret store's library: not in the process until a password is first asked for, then loaded with every
// call found.

#include "Shared/ControllerAccess/SecretServiceLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

bool mappedIntoThisProcess(const std::string& libraryName)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(libraryName) != std::string::npos)
            return true;
    return false;
}

TEST(SecretServiceLibraryTest, IsLoadedAtItsFirstUseWithEveryCall)
{
    ASSERT_FALSE(mappedIntoThisProcess("libsecret-1.so")) << "the library is linked, so every start-up loads it";
    const kvshared::SecretServiceLibrary* library = kvshared::SecretServiceLibrary::loaded();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(mappedIntoThisProcess("libsecret-1.so"));
    EXPECT_EQ(kvshared::SecretServiceLibrary::loaded(), library);
    GCancellable* cancellable = library->cancellableNew();
    ASSERT_NE(cancellable, nullptr);
    library->cancellableCancel(cancellable);
    library->objectUnref(cancellable);
}

} // namespace
