#include "Platform/Com/tests/RegisteredComponent.h"
#include "Platform/Com/tests/RegistryDump.h"
#include "Platform/Com/tests/component/TestComponentInterfaces.h"

#include "Platform/Com/RegistryText.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Text/CodePage.h"

#include <cstdlib>

namespace {

using comtest::runRegistrationTool;
using comtest::testComponentPath;
using com::RegistryText;

const std::u16string widgetKey = u"CLSID\\{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D10}";
const std::u16string gaugeKey = u"CLSID\\{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D11}";
const std::string notALibrary = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA "/not_a_library.so");

std::u16string utf16(const std::string& text) { return platform::CodePage::utf8ToUtf16(text); }

std::string classesRoot() { return comtest::dumpRegistry(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes"); }

class RegistrationTool : public testing::Test {
protected:
    // A store as an installed system has it: other classes registered, and the CLSID key present.
    RegistrationTool()
    {
        RegistryText::write(HKEY_CLASSES_ROOT, u"Other.Thing\\CLSID", u"{0B0E7A11-0000-4000-8000-000000000001}");
        RegistryText::write(HKEY_CLASSES_ROOT, u"CLSID\\{0B0E7A11-0000-4000-8000-000000000001}\\InprocServer32",
                            u"/opt/other/libOther.so");
    }

    testing_support::TemporaryRegistryStore m_store;
};

TEST_F(RegistrationTool, RegisteringAndUnregisteringLeavesTheStoreAsItWas)
{
    const std::string before = classesRoot();
    ASSERT_EQ(runRegistrationTool({testComponentPath}), 0);
    EXPECT_NE(classesRoot(), before);
    ASSERT_EQ(runRegistrationTool({"-u", testComponentPath}), 0);
    EXPECT_EQ(classesRoot(), before);
    // Unregistering what is not registered is no failure.
    EXPECT_EQ(runRegistrationTool({"-u", testComponentPath}), 0);
    EXPECT_EQ(classesRoot(), before);
}

TEST_F(RegistrationTool, WritesTheEntriesOfEachClass)
{
    ASSERT_EQ(runRegistrationTool({testComponentPath}), 0);
    const std::u16string clsid = u"{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D10}";
    const std::u16string libraryPath = utf16(std::filesystem::canonical(testComponentPath).string());
    struct Entry {
        std::u16string key;
        std::u16string valueName;
        std::u16string value;
    };
    const Entry entries[] = {
        {u"KvTest.Widget.1", u"", u"Widget Class"},
        {u"KvTest.Widget.1\\CLSID", u"", clsid},
        {u"KvTest.Widget", u"", u"Widget Class"},
        {u"KvTest.Widget\\CLSID", u"", clsid},
        {u"KvTest.Widget\\CurVer", u"", u"KvTest.Widget.1"},
        {widgetKey, u"", u"Widget Class"},
        {widgetKey + u"\\ProgID", u"", u"KvTest.Widget.1"},
        {widgetKey + u"\\VersionIndependentProgID", u"", u"KvTest.Widget"},
        {widgetKey + u"\\InprocServer32", u"", libraryPath},
        {widgetKey + u"\\TypeLib", u"", u"{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D00}"},
        {gaugeKey + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
        {gaugeKey + u"\\MiscStatus", u"", u"0"},
        {gaugeKey + u"\\MiscStatus\\1", u"", u"131473"},
        {gaugeKey + u"\\ToolboxBitmap32", u"", libraryPath + u", 1"},
        {gaugeKey + u"\\Version", u"", u"1.0"},
    };
    for (const Entry& entry : entries) {
        EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, entry.key, entry.valueName), entry.value)
            << platform::CodePage::utf16ToUtf8(entry.key);
    }
    EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, widgetKey + u"\\InprocServer32", u"ThreadingModel"), std::nullopt);
    const std::string dump = classesRoot();
    EXPECT_NE(dump.find("[SOFTWARE\\Classes\\CLSID\\{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D10}\\Programmable]"),
              std::string::npos);
    EXPECT_NE(dump.find("{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D11}\\Control]"), std::string::npos);
    EXPECT_EQ(dump.find("{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D11}\\Insertable]"), std::string::npos);
}

TEST_F(RegistrationTool, AFileThatIsNoComponentLibraryIsReportedAndNothingChanges)
{
    const std::string before = classesRoot();
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{notALibrary}, "not a component library"},
        {{testComponentPath, notALibrary}, "not a component library"},
        {{testing_support::BuildFolders::programFolder() + "/libPlatformComRuntime.so"}, "not a component library"},
        {{testComponentPath, "/nonexistent/libKvMissing.so"}, "no such file"},
        {{}, "usage: kvregsvr [-u] LIBRARY..."},
    };
    for (const Case& badCase : cases) {
        std::string errors;
        EXPECT_NE(runRegistrationTool(badCase.arguments, &errors), 0);
        EXPECT_NE(errors.find(badCase.message), std::string::npos) << errors;
        EXPECT_EQ(classesRoot(), before);
    }
}

TEST_F(RegistrationTool, UnregisteringLeavesAProgIdThatAnotherClassHasTakenOver)
{
    ASSERT_EQ(runRegistrationTool({testComponentPath}), 0);
    RegistryText::write(HKEY_CLASSES_ROOT, u"KvTest.Widget\\CLSID", u"{0B0E7A11-0000-4000-8000-000000000001}");
    ASSERT_EQ(runRegistrationTool({"-u", testComponentPath}), 0);
    EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, u"KvTest.Widget\\CLSID"),
              u"{0B0E7A11-0000-4000-8000-000000000001}");
    EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, u"KvTest.Widget.1\\CLSID"), std::nullopt);
    EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, widgetKey), std::nullopt);
}

TEST_F(RegistrationTool, TheProgramRegistersIntoTheStoreOfItsEnvironment)
{
    const std::string command = "'" + testing_support::BuildFolders::programFolder() + "/kvregsvr' '" + testComponentPath + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, u"KvTest.Gauge.1\\CLSID"),
              u"{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D11}");
    const std::string failing = "'" + testing_support::BuildFolders::programFolder() + "/kvregsvr' -u '" + notALibrary + "' 2>/dev/null";
    EXPECT_NE(std::system(failing.c_str()), 0);
}

} // namespace
