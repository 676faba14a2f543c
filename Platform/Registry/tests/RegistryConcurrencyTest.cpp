#include "Platform/Registry/Registry.h"
#include "Platform/Registry/tests/RegistryTestSupport.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace registry_test;

constexpr int valuesPerWriter = 200;

std::string valueName(int writer, int index)
{
    return "Writer" + std::to_string(writer) + "Value" + std::to_string(index);
}

// Runs in a child process: its exit status is the number of calls that failed.
int writeValues(int writer)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return 1;
    int failures = 0;
    for (int index = 0; index < valuesPerWriter; ++index) {
        if (setString(key, valueName(writer, index).c_str(), std::to_string(index)) != ERROR_SUCCESS)
            ++failures;
    }
    RegCloseKey(key);
    return std::min(failures, 255);
}

TEST(RegistryConcurrency, TwoProcessesWritingOneHiveLoseNoValue)
{
    testing_support::TemporaryRegistryStore store;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(writeValues(writer));
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed calls: " << WEXITSTATUS(status);
    }

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    int found = 0;
    for (int writer = 0; writer < 2; ++writer) {
        for (int index = 0; index < valuesPerWriter; ++index)
            found += queryString(key, valueName(writer, index).c_str()) == std::to_string(index);
    }
    EXPECT_EQ(found, 2 * valuesPerWriter);
    RegCloseKey(key);
}

} // namespace
