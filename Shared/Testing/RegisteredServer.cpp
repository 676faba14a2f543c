/*
 * Gives tests direct access to the registered server: it runs the registration tool in-process,
 * creates objects by ProgID and reads text into them. The fixture's constructor registers the
 * server first, because creation depends on that entry. Failures are mostly reported as non-fatal
 * expectations, so a helper still returns what it has.
 */
#include "Shared/Testing/RegisteredServer.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/ServerExports.h"
#include "Platform/Com/kvregsvr/RegistrationTool.h"
#include "Platform/Text/CodePage.h"

#include <dlfcn.h>

#include <sstream>

namespace torvolomartest {

int runRegistrationTool(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = kvregsvr::RegistrationTool::run(arguments, out, err);
    // Text on the error stream fails the test even when the status is 0.
    EXPECT_EQ(err.str(), "");
    return status;
}

HRESULT serverCanUnloadNow() { return serverCanUnloadNow(serverPath); }

// Opening a library that is already loaded yields the same instance, so the answer reflects the
// objects alive in this process. The dlclose gives back just the reference taken here. A missing
// library or export gives E_FAIL.
HRESULT serverCanUnloadNow(const std::string& libraryPath)
{
    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return E_FAIL;
    const auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(library, "DllCanUnloadNow"));
    const HRESULT hr = canUnloadNow ? canUnloadNow() : E_FAIL;
    dlclose(library);
    return hr;
}

std::string utf8(const BSTR& text) { return text.toUtf8(); }

BSTR bstr(const std::string& text) { return BSTR::fromUtf8(text); }

RegisteredServer::RegisteredServer() { EXPECT_EQ(runRegistrationTool({serverPath}), 0); }

HRESULT RegisteredServer::createObject(const std::string& progId, REFIID iid, void** object)
{
    return com::InstanceCreation::create(platform::CodePage::utf8ToUtf16(progId).c_str(), iid, object);
}

com::ComPtr<TORVOLOMARLib::IData> RegisteredServer::parsed(const std::string& progId, const std::string& text,
                                                           int expectedResult)
{
    com::ComPtr<TORVOLOMARLib::IData> data = create<TORVOLOMARLib::IData>(progId);
    // The create call has already reported the failure, so this only avoids using a null pointer.
    if (!data)
        return data;
    int result = -1;
    // "[1,0,0]" goes to ParseValues and "" to Parse; the empty test has to come first because
    // front() needs at least one character.
    const HRESULT hr = !text.empty() && text.front() == '[' ? data->ParseValues(bstr(text), &result)
                                                             : data->Parse(bstr(text), &result);
    EXPECT_EQ(hr, S_OK) << text;
    EXPECT_EQ(result, expectedResult) << progId << " " << text;
    return data;
}

std::string RegisteredServer::valueOf(TORVOLOMARLib::IData* data)
{
    BSTR value;
    EXPECT_EQ(data->get_Value(&value), S_OK);
    return utf8(value);
}

std::string RegisteredServer::lineOf(TORVOLOMARLib::IData* data)
{
    BSTR line;
    EXPECT_EQ(data->GetAsLine(&line), S_OK);
    return utf8(line);
}

} // namespace torvolomartest
