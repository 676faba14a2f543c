// The exports of a server with every optional part: the order of its registration steps, which a server's
// clients rely on (a class names its type library; plug-in names name classes), and what a store that cannot
// be written makes of it.

#include "Platform/Com/tests/RegistryDump.h"

#include "Platform/Com/RegistryText.h"
#include "Platform/Com/ServerExports.h"
#include "Platform/Com/Unknown.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using com::RegistryText;

constexpr CLSID CLSID_Recorded = com::guid("5D1C4E20-7B3A-4F60-9C11-2A3B4C5D6E01");
// These paths repeat, as registry text, the GUIDs of the class, library and application entries
// below. Change both together, or heldKeys and the tests look at keys the server does not write.
const std::u16string recordedKey = u"CLSID\\{5D1C4E20-7B3A-4F60-9C11-2A3B4C5D6E01}";
const std::u16string libraryKey = u"TypeLib\\{5D1C4E20-7B3A-4F60-9C11-2A3B4C5D6E00}\\1.0";
const std::u16string appIdKey = u"AppID\\{5D1C4E20-7B3A-4F60-9C11-2A3B4C5D6E02}";

// What the server's steps did, in their order; each extra step notes what the store held when it ran.
std::vector<std::string> steps;

// Names which of the two entries can be read at this moment, library before class, each with a
// leading space: " library class" when both are there, an empty string when neither is. The extra
// steps put this into their note, which is how a test sees what was written or removed before
// them.
std::string heldKeys()
{
    std::string held;
    if (RegistryText::read(HKEY_CLASSES_ROOT, libraryKey))
        held += " library";
    if (RegistryText::read(HKEY_CLASSES_ROOT, recordedKey))
        held += " class";
    return held;
}

void prepare() { steps.push_back("prepare"); }
void registerExtras() { steps.push_back("register extras, held:" + heldKeys()); }
void unregisterExtras() { steps.push_back("unregister extras, held:" + heldKeys()); }

// Refuses with E_NOINTERFACE, which differs from the CLASS_E_CLASSNOTAVAILABLE of an unknown
// class, so a test can tell that the request came as far as this function and that its answer was
// passed on.
HRESULT recordedClassObject(REFIID, void** object)
{
    steps.push_back("class object");
    *object = nullptr;
    return E_NOINTERFACE;
}

// The type library and application ids are given here as text and must name the same GUIDs as
// typeLibrary and moduleAppId below.
constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_Recorded,
     .progId = u"KvExportsTest.Recorded",
     .description = u"Recorded Class",
     .getClassObject = &recordedClassObject,
     .typeLibrary = u"{5D1C4E20-7B3A-4F60-9C11-2A3B4C5D6E00}",
     .appId = u"{5D1C4E20-7B3A-4F60-9C11-2A3B4C5D6E02}"},
};

constexpr com::TypeLibraryEntry typeLibrary{com::guid("5D1C4E20-7B3A-4F60-9C11-2A3B4C5D6E00"), u"1.0",
                                            u"KvExportsTest 1.0 Type Library"};
const com::ModuleAppId moduleAppId{u"{5D1C4E20-7B3A-4F60-9C11-2A3B4C5D6E02}", u"KvExportsTest",
                                   u"KvExportsTest.DLL"};

// Holds addresses of the library and application entries, so those have to outlive it; at
// namespace scope they do. A copy of this spec shares them.
const com::ServerExportsSpec fullServer{.classes = classes,
                                        .typeLibrary = &typeLibrary,
                                        .appId = &moduleAppId,
                                        .prepare = prepare,
                                        .registerExtras = registerExtras,
                                        .unregisterExtras = unregisterExtras};

// Dumps the machine-wide classes as one string, so that a single comparison before and after shows
// an entry left behind as well as one removed too many.
std::string classesRootDump() { return comtest::dumpRegistry(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes"); }

class ServerExportsTest : public testing::Test {
protected:
    // A store as an installed system has it: the keys that hold every server's entries are there to stay.
    ServerExportsTest()
    {
        // The list is global and shared by the tests, so without this the steps of an earlier test
        // would show up in the next one.
        steps.clear();
        // Made before a test takes its first dump; if registration had to create them and they
        // then stayed, the dumps before and after would differ.
        for (const char16_t* key : {u"AppID", u"CLSID", u"TypeLib"})
            RegistryText::createKey(HKEY_CLASSES_ROOT, key);
    }

    testing_support::TemporaryRegistryStore m_store;
};

// Runs a full registration and removal and compares the whole store as well as the single entries.
TEST_F(ServerExportsTest, WritesTheTypeLibraryAndTheExtrasBeforeTheClassesAndRemovesThemFirst)
{
    const std::string before = classesRootDump();
    ASSERT_EQ(com::ServerExports::registerServer(fullServer), S_OK);
    EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, libraryKey), u"KvExportsTest 1.0 Type Library");
    EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, appIdKey), u"KvExportsTest");
    EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, u"AppID\\KvExportsTest.DLL", u"AppID"),
              u"{5D1C4E20-7B3A-4F60-9C11-2A3B4C5D6E02}");
    EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, recordedKey), u"Recorded Class");

    ASSERT_EQ(com::ServerExports::unregisterServer(fullServer), S_OK);
    EXPECT_EQ(classesRootDump(), before);
    // On registration the extras find the library but no class yet. On removal they find the class
    // but no library, so the order is library, extras, classes both ways and not reversed for
    // removal.
    EXPECT_EQ(steps, (std::vector<std::string>{"register extras, held: library", "unregister extras, held: class"}));
}

TEST_F(ServerExportsTest, PreparesBeforeEveryClassObjectRequestEvenForAClassItDoesNotServe)
{
    void* object = nullptr;
    EXPECT_EQ(com::ServerExports::getClassObject(fullServer, CLSID_Recorded, IID_IUnknown, &object), E_NOINTERFACE);
    EXPECT_EQ(com::ServerExports::getClassObject(fullServer, GUID_NULL, IID_IUnknown, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    // The last "prepare" comes from the GUID_NULL request: no class matches, so no "class object"
    // follows it.
    EXPECT_EQ(steps, (std::vector<std::string>{"prepare", "class object", "prepare"}));
}

TEST_F(ServerExportsTest, AStoreThatCannotBeWrittenFailsTheFirstStepThatWrites)
{
    // A folder below a plain file cannot be made, whoever runs the test.
    const std::filesystem::path plainFile = m_store.path() / "plain";
    std::ofstream(plainFile) << "not a folder";
    // Set only now, after the fixture has made its keys in the temporary store.
    testing_support::ScopedEnvironmentVariable unwritableStore("KELVANE_REGISTRY", (plainFile / "store").c_str());

    // With the library left in, registration stops there and never gets as far as the classes. The
    // copy without one shows the next failure code, SELFREG_E_CLASS.
    com::ServerExportsSpec withoutTypeLibrary = fullServer;
    withoutTypeLibrary.typeLibrary = nullptr;
    EXPECT_EQ(com::ServerExports::registerServer(fullServer), SELFREG_E_TYPELIB);
    // Checked before the second registration, which could add steps of its own.
    EXPECT_TRUE(steps.empty()) << "nothing follows a type library that is not written";
    EXPECT_EQ(com::ServerExports::registerServer(withoutTypeLibrary), SELFREG_E_CLASS);
}

} // namespace
