// The per-robot login setting, read from a temporary store.

#include "Shared/ControllerAccess/ControllerLogin.h"

#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Shared/Registry/CRegistry.h"

#include <gtest/gtest.h>

namespace {

using kvshared::ControllerLogin;

void store(const std::string& robotKey, const char* user, const char* password, DWORD port)
{
    kvshared::CRegistry<std::string> setting;
    setting.Open(HKEY_CURRENT_USER, std::string(ControllerLogin::controllersKey) + "\\" + robotKey);
    if (user)
        setting.SetValue("User", user);
    if (password)
        setting.SetValue("Password", password);
    if (port)
        setting.SetDWordValue("Port", port);
}

TEST(ControllerLogin, TheRobotsSettingOrTheDefaults)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    store("Line 1\\Robot 1", "painter", "s3cret", 2121);
    store("Line 1\\Robot 2", nullptr, "only", 0);
    store("Line 1\\Robot 3", "", "", 70000);
    struct Case {
        const char* station;
        const char* robot;
        const char* user;
        const char* password;
        unsigned port;
    } const cases[] = {
        {"Line 1", "Robot 1", "painter", "s3cret", 2121},
        {"line 1", "ROBOT 1", "painter", "s3cret", 2121},
        {"Line 1", "Robot 2", "kzt", "only", 21},
        {"Line 1", "Robot 3", "kzt", "kzt", 21},
        {"Line 1", "Robot 9", "kzt", "kzt", 21},
        {"Line 1\\Robot 1", "", "kzt", "kzt", 21},
        {"", "Robot 1", "kzt", "kzt", 21},
    };
    for (const Case& c : cases) {
        const ControllerLogin login = ControllerLogin::forRobot(c.station, c.robot);
        EXPECT_EQ(login.user, c.user) << c.station << "/" << c.robot;
        EXPECT_EQ(login.password, c.password) << c.station << "/" << c.robot;
        EXPECT_EQ(login.port, c.port) << c.station << "/" << c.robot;
    }
}

} // namespace
