#pragma once
// A temporary registry store of its own with the test component library registered in it.

#include "Platform/Com/kvregsvr/RegistrationTool.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace comtest {

inline const std::string testComponentPath = testing_support::BuildFolders::programFolder() + "/libKvTestComponent.so";

inline int runRegistrationTool(std::vector<std::string> arguments, std::string* errors = nullptr)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = kvregsvr::RegistrationTool::run(arguments, out, err);
    if (errors)
        *errors = err.str();
    return status;
}

class RegisteredComponent : public testing::Test {
protected:
    RegisteredComponent() { EXPECT_EQ(runRegistrationTool({testComponentPath}), 0); }

    testing_support::TemporaryRegistryStore m_store;
};

} // namespace comtest
