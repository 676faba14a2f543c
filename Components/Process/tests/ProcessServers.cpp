/*
 * Registers the named servers for a test and gives it short ways to read and write instruction
 * lines and plug-in values. The constructor runs the registration tool on each library, after
 * which objects can be created by ProgID. Values are read straight from the registry keys that
 * PlugInRegistration names and returned as UTF-8, so tests can compare them with plain literals.
 */
#include "Components/Process/tests/ProcessServers.h"

#include "Components/Process/PlugInRegistration.h"

#include "Platform/Testing/BuildFolders.h"
#include "Shared/Registry/CRegistry.h"

#include "Platform/Text/CodePage.h"

#include <cstdio>

namespace processservertest {

using processplugin::PlugInRegistration;

PlugInValues valuesOf(const std::u16string& keyPath)
{
    kvshared::CRegistry<std::u16string> registry;
    PlugInValues values;
    if (!registry.Open(HKEY_LOCAL_MACHINE, keyPath))
        return values;
    for (DWORD index = 0; index < registry.GetValueCount(); ++index) {
        const std::u16string name = registry.GetValueName(index);
        values[platform::CodePage::utf16ToUtf8(name)] = platform::CodePage::utf16ToUtf8(registry.GetValue(name));
    }
    return values;
}

// ASSERT_TRUE leaves only this function when the key cannot be opened: the test is marked as
// failed, but its caller goes on.
void writeValue(const std::u16string& keyPath, const std::u16string& name, const std::u16string& text)
{
    kvshared::CRegistry<std::u16string> registry;
    ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, keyPath));
    registry.SetValue(name, text);
}

std::string libraryPath(const std::string& name) { return testing_support::BuildFolders::programFolder() + "/lib" + name + ".so"; }

// Registers in the order of the list. EXPECT is used because a fatal assertion cannot return from
// a constructor; a failed registration is reported with its name and the rest still run.
ProcessServers::ProcessServers(const std::vector<std::string>& servers)
{
    for (const std::string& server : servers)
        EXPECT_EQ(torvolomartest::runRegistrationTool({libraryPath(server)}), 0) << server;
}

com::ComPtr<TORVOLOMARLib::IItem> ProcessServers::parsedLine(const std::string& progId, const std::string& line,
                                                             int& result)
{
    auto item = create<TORVOLOMARLib::IItem>(progId);
    // Stays -1 when no object could be created, so the caller's check of the result fails as well.
    result = -1;
    if (item) {
        EXPECT_EQ(item->Parse(torvolomartest::bstr(line), &result), S_OK) << line;
    }
    return item;
}

std::string ProcessServers::writtenLine(TORVOLOMARLib::IItem* item)
{
    BSTR line;
    // The text is valid only after S_OK. Any other result becomes text, E_FAIL for example
    // "<80004005>", so a comparison in a test shows the code.
    const HRESULT hr = item->GetAsLine(&line);
    if (hr != S_OK) {
        char code[32];
        std::snprintf(code, sizeof code, "<%08X>", static_cast<unsigned>(hr));
        return code;
    }
    return torvolomartest::utf8(line);
}

PlugInValues ProcessServers::instructionValues() { return valuesOf(PlugInRegistration::instructionObjectsKey()); }

PlugInValues ProcessServers::dataValues() { return valuesOf(PlugInRegistration::dataObjectsKey()); }

void ProcessServers::writeInstructionValue(const std::u16string& name, const std::u16string& progId)
{
    writeValue(PlugInRegistration::instructionObjectsKey(), name, progId);
}

void ProcessServers::writeDataValue(const std::u16string& name, const std::u16string& progId)
{
    writeValue(PlugInRegistration::dataObjectsKey(), name, progId);
}

} // namespace processservertest
