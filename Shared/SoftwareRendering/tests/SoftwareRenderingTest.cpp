/*
 * Checks that the software variable is set exactly when a non-empty pixel format is stored. Each
 * parameterised case starts with a temporary registry store and no variable, writes the key if the
 * case has one, then compares both the return value and the environment left behind. A separate
 * test checks that asking leaves the key absent.
 */
#include "Shared/SoftwareRendering/SoftwareRendering.h"

#include "Platform/Registry/Registry.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kvshared {
namespace {

void storeValue(const std::optional<std::string>& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, SoftwareRendering::kEnvironmentKey, 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (text) {
        // The byte count for REG_SZ includes the terminating null: "-1" is stored as 3 bytes and
        // "" as 1.
        RegSetValueExA(key, SoftwareRendering::kPixelFormatValue, 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(text->c_str()), static_cast<DWORD>(text->size() + 1));
    }
    RegCloseKey(key);
}

// A nullopt value with keyExists true means the key is created without the value; with keyExists
// false, value is not looked at.
struct StoredSetting {
    std::optional<std::string> value;
    bool keyExists;
    bool software;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its output.
void PrintTo(const StoredSetting& setting, std::ostream* out)
{
    *out << (!setting.keyExists ? "no key" : setting.value ? "\"" + *setting.value + "\"" : "no value");
}

class StoredSettings : public testing::TestWithParam<StoredSetting> {};

TEST_P(StoredSettings, SetTheSoftwareVariableOnlyWhenAFormatIsStored)
{
    testing_support::TemporaryRegistryStore store;
    // The cases that expect "(unset)" depend on the variable being absent before the call.
    testing_support::ScopedEnvironmentVariable variable(SoftwareRendering::kSoftwareVariable, nullptr);
    if (GetParam().keyExists)
        storeValue(GetParam().value);

    EXPECT_EQ(SoftwareRendering::ApplyToEnvironment(), GetParam().software);
    const char* set = std::getenv(SoftwareRendering::kSoftwareVariable);
    EXPECT_EQ(set ? std::string(set) : "(unset)", GetParam().software ? "1" : "(unset)");
}

// An empty string must give the same answer as a missing value or a missing key.
INSTANTIATE_TEST_SUITE_P(SoftwareRendering, StoredSettings, testing::Values(
    StoredSetting{"7", true, true},
    StoredSetting{"-1", true, true},
    StoredSetting{"", true, false},
    StoredSetting{std::nullopt, true, false},
    StoredSetting{std::nullopt, false, false}));

TEST(SoftwareRendering, ReadingTheSettingCreatesNoKey)
{
    testing_support::TemporaryRegistryStore store;
    EXPECT_FALSE(SoftwareRendering::IsRequested());
    HKEY key = nullptr;
    // Opens instead of creating, because RegCreateKeyExA would itself make the key whose absence
    // is checked.
    EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, SoftwareRendering::kEnvironmentKey, 0, KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
}

} // namespace
} // namespace kvshared
