#pragma once
// A temporary registry store of its own with libTorvoLomar.so registered in it, and the ways the tests
// create and inspect the server's objects.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <string>

namespace torvolomartest {

inline const std::string serverPath = testing_support::BuildFolders::programFolder() + "/libTorvoLomar.so";

int runRegistrationTool(const std::vector<std::string>& arguments);

// The server's own DllCanUnloadNow, asked directly.
HRESULT serverCanUnloadNow();
// The DllCanUnloadNow of the server at libraryPath.
HRESULT serverCanUnloadNow(const std::string& libraryPath);

std::string utf8(const BSTR& text);
BSTR bstr(const std::string& text);

class RegisteredServer : public testing::Test {
protected:
    RegisteredServer();

    template <typename I>
    com::ComPtr<I> create(const std::string& progId)
    {
        com::ComPtr<I> object;
        EXPECT_EQ(createObject(progId, com::interfaceId<I>(), object.putVoid()), S_OK) << progId;
        return object;
    }
    // The object made from progId reads text with Parse (or ParseValues when text starts with '[').
    com::ComPtr<TORVOLOMARLib::IData> parsed(const std::string& progId, const std::string& text,
                                             int expectedResult = TORVOLOMARLib::parseOk);

    static HRESULT createObject(const std::string& progId, REFIID iid, void** object);
    static std::string valueOf(TORVOLOMARLib::IData* data);
    static std::string lineOf(TORVOLOMARLib::IData* data);

    testing_support::TemporaryRegistryStore m_store;
};

} // namespace torvolomartest
