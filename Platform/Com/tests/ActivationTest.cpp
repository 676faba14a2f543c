/*
 * Tests activation from a class's name to a working object, against a component library registered
 * by the fixture. Names are resolved to a class identifier, the library that the registry gives
 * for it is loaded, and its factory makes the object, on which the tests then check identity,
 * strings, errors and library lifetime. Further tests register other libraries, or the same one
 * again while child processes activate it. The registry store is shared by the test, its forked
 * children and the registration tool.
 */
#include "Platform/Com/tests/RegisteredComponent.h"
#include "Platform/Com/tests/component/TestComponentInterfaces.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactory.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/ErrorInfo.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/ServerExports.h"
#include "Platform/Com/Variant.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using comtest::RegisteredComponent;
using kvtest::CLSID_Widget;
using kvtest::IWidget;

const std::u16string widgetClsidText = u"{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D10}";

// A failed creation is recorded but does not stop the test, and the pointer comes back null, so
// callers check it before they use it.
com::ComPtr<IWidget> createWidget(const char16_t* name)
{
    com::ComPtr<IWidget> widget;
    EXPECT_EQ(com::InstanceCreation::create(name, widget), S_OK);
    return widget;
}

// Registers a class by hand whose InprocServer32 names library.
CLSID registerClassServedBy(const std::string& library)
{
    // The identifier is fixed, so each call overwrites the library named by the call before: one
    // such class exists at a time.
    const CLSID clsid = com::guid("0B0E7A11-0000-4000-8000-0000000000AA");
    com::RegistryText::write(HKEY_CLASSES_ROOT, u"CLSID\\" + com::GuidText::format(clsid) + u"\\InprocServer32",
                             std::u16string(library.begin(), library.end()));
    return clsid;
}

HRESULT createUnknown(REFCLSID clsid, DWORD context = CLSCTX_ALL)
{
    com::ComPtr<IUnknown> unknown;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, context, IID_IUnknown, unknown.putVoid());
    // A success must come with an object and a failure without one, whatever code the caller
    // expects.
    EXPECT_EQ(SUCCEEDED(hr), static_cast<bool>(unknown));
    return hr;
}

TEST_F(RegisteredComponent, EveryNameOfAClassCreatesItsObject)
{
    const std::u16string lowerCaseClsid = u"{6a0c6e55-2b8e-4c4b-9e0b-1f2a3b4c5d10}";
    for (const char16_t* name : {u"KvTest.Widget", u"KvTest.Widget.1", u"kvtest.WIDGET.1", widgetClsidText.c_str(),
                                 lowerCaseClsid.c_str()}) {
        const com::ComPtr<IWidget> widget = createWidget(name);
        // The message narrows the first eight characters, as in "KvTest.W"; a name added to the
        // list needs at least that many.
        ASSERT_TRUE(widget) << std::string(name, name + 8);
        EXPECT_EQ(widget->put_Count(3), S_OK);
    }
    com::ComPtr<IWidget> byClsid;
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, kvtest::IID_IWidget, byClsid.putVoid()),
              S_OK);
    ASSERT_TRUE(byClsid);
    // Starts at -1 so that a zero shows the call wrote it. The widgets above were set to 3, so
    // zero also shows that the count belongs to each object.
    LONG count = -1;
    EXPECT_EQ(byClsid->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(RegisteredComponent, TheVersionIndependentProgIdMayLeadOnThroughCurVer)
{
    // The alias gets no class identifier here, only the name to look under next, and the lookup
    // below differs in case as well.
    com::RegistryText::write(HKEY_CLASSES_ROOT, u"KvTest.Alias\\CurVer", u"KvTest.Widget.1");
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"kvtest.alias", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Widget);
    // CLSIDFromString takes a ProgID too, not just the text in braces.
    EXPECT_EQ(CLSIDFromString(u"KvTest.Widget", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Widget);
}

TEST_F(RegisteredComponent, TheObjectAnswersItsInterfacesAsOneObject)
{
    const com::ComPtr<IWidget> widget = createWidget(u"KvTest.Widget");
    ASSERT_TRUE(widget);
    const auto dispatch = widget.as<IDispatch>();
    const auto errorSupport = widget.as<ISupportErrorInfo>();
    ASSERT_TRUE(dispatch);
    ASSERT_TRUE(errorSupport);
    // COM identity: whichever interface is asked, IUnknown must be the same pointer, as callers
    // compare it to tell objects apart.
    EXPECT_EQ(widget.as<IUnknown>().get(), dispatch.as<IUnknown>().get());
    EXPECT_EQ(widget.as<IUnknown>().get(), errorSupport.as<IUnknown>().get());
    EXPECT_EQ(errorSupport->InterfaceSupportsErrorInfo(kvtest::IID_IWidget), S_OK);
    EXPECT_EQ(errorSupport->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);

    // Set through the interface and read through Invoke, so both ways must reach the same count.
    widget->put_Count(9);
    VARIANT count;
    DISPPARAMS none;
    EXPECT_EQ(dispatch->Invoke(kvtest::dispidCount, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &count, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(count.lVal(), 9);
}

TEST_F(RegisteredComponent, QueryInterfaceRefusesWhatTheObjectDoesNotOffer)
{
    const com::ComPtr<IWidget> widget = createWidget(u"KvTest.Widget");
    ASSERT_TRUE(widget);
    for (const IID& iid : {IID_IConnectionPointContainer, IID_IClassFactory, IID_IErrorInfo}) {
        // Starts non-null, so the check below shows that a refusal clears the pointer.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(widget->QueryInterface(iid, &object), E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(widget->QueryInterface(IID_IDispatch, nullptr), E_POINTER);
}

TEST_F(RegisteredComponent, NullAndEmptyStringsStayApartAcrossACall)
{
    const com::ComPtr<IWidget> widget = createWidget(u"KvTest.Widget");
    ASSERT_TRUE(widget);
    for (const BSTR& text : {BSTR(), BSTR(u""), BSTR(u"MoveL")}) {
        // Holds text beforehand, so an echo that leaves its output alone is noticed, also for the
        // null string.
        BSTR echoed(u"stale");
        EXPECT_EQ(widget->Echo(text, &echoed), S_OK);
        EXPECT_EQ(echoed.IsNull(), text.IsNull());
        EXPECT_EQ(echoed, text);
        // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a value that was never written
        // fails the comparison.
        VARIANT_BOOL isNull = 7;
        widget->IsNullText(text, &isNull);
        EXPECT_EQ(isNull, text.IsNull() ? VARIANT_TRUE : VARIANT_FALSE);

        VARIANT argument(text);
        // One positional argument and no named ones. The same text now travels inside a VARIANT,
        // where null and empty must stay apart as well.
        DISPPARAMS parameters{&argument, nullptr, 1, 0};
        VARIANT result;
        EXPECT_EQ(widget->Invoke(kvtest::dispidEcho, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result, nullptr,
                                 nullptr),
                  S_OK);
        EXPECT_EQ(result.bstrVal().IsNull(), text.IsNull());
    }
}

TEST_F(RegisteredComponent, ErrorsOfTheServerReachTheCallerAsComError)
{
    const com::ComPtr<IWidget> widget = createWidget(u"KvTest.Widget");
    ASSERT_TRUE(widget);
    try {
        // The HRESULT carries only the code; the description has to arrive through the error
        // information the library set on this thread.
        com::ComError::check(widget->Fail(u"Widget is broken"));
        FAIL() << "no exception";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.Error(), E_INVALIDARG);
        EXPECT_EQ(error.Description(), u"Widget is broken");
    }
}

TEST_F(RegisteredComponent, TheLibraryCanUnloadOnlyWithoutLiveObjectsAndLocks)
{
    // Opening the same file again gives the copy that activation uses, so the function below
    // answers for its objects. This reference also keeps the code mapped, and the function pointer
    // valid, until the dlclose at the end.
    void* library = dlopen(comtest::testComponentPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    const auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(library, "DllCanUnloadNow"));
    ASSERT_NE(canUnloadNow, nullptr);
    {
        const com::ComPtr<IWidget> widget = createWidget(u"KvTest.Widget");
        ASSERT_TRUE(widget);
        // The live widget alone holds the library here; it is released at the end of the block,
        // after which the answer changes.
        EXPECT_EQ(canUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(canUnloadNow(), S_OK);

    com::ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(CLSID_Widget, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.putVoid()),
              S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    // The lock must outlast the factory it was made through, so the library stays in use although
    // no pointer to it is left.
    factory.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    // With the lock still held this must leave the library usable, which the creation after it
    // confirms.
    CoFreeUnusedLibraries();
    EXPECT_EQ(createUnknown(CLSID_Widget), S_OK);
    // The lock counts for the library, not for one factory pointer, so a factory asked for anew
    // can undo it. Each LockServer(TRUE) needs its LockServer(FALSE), or the library never becomes
    // unloadable.
    ASSERT_EQ(CoGetClassObject(CLSID_Widget, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.putVoid()),
              S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
    dlclose(library);
    CoFreeUnusedLibraries();
}

TEST_F(RegisteredComponent, NamesOfNoClassFailCleanly)
{
    // The names with a backslash are key paths: joined to the registry root unchecked, they could
    // lead to a real key instead of being refused. The third is an identifier cut off in the
    // middle.
    for (const char16_t* name : {u"KvTest.Nothing", u"", u"{6A0C6E55-2B8E", u"CLSID\\" u"{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D10}",
                                 u"KvTest.Widget\\CLSID"}) {
        CLSID clsid = CLSID_Widget;
        EXPECT_EQ(CLSIDFromProgID(name, &clsid), CO_E_CLASSSTRING);
    }
    EXPECT_EQ(CLSIDFromProgID(nullptr, nullptr), E_INVALIDARG);
    // A well-formed identifier fails later than a bad name, at the registry. The widget's own
    // fails the same way when only a local server is asked for, since it is registered in-process.
    EXPECT_EQ(createUnknown(com::guid("0B0E7A11-0000-4000-8000-0000000000BB")), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(createUnknown(CLSID_Widget, CLSCTX_LOCAL_SERVER), REGDB_E_CLASSNOTREG);
}

TEST_F(RegisteredComponent, TheThrowingCreationReportsWhyAClassCannotBeCreated)
{
    EXPECT_TRUE(com::InstanceCreation::createOrThrow<IWidget>(u"KvTest.Widget"));
    try {
        com::InstanceCreation::createOrThrow<IWidget>(u"KvTest.Nothing");
        FAIL() << "no exception";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.Error(), CO_E_CLASSSTRING);
    }
    com::ComPtr<IClassFactory> notOffered;
    // The class exists but lacks the interface, so the code differs from that of an unknown name
    // and the pointer stays null.
    EXPECT_EQ(com::InstanceCreation::create(u"KvTest.Widget", notOffered), E_NOINTERFACE);
    EXPECT_FALSE(notOffered);
}

// Runs in a child process: its exit status is the number of activations that failed.
int activateRepeatedly(int times)
{
    int failures = 0;
    for (int i = 0; i < times; ++i) {
        com::ComPtr<IUnknown> unknown;
        if (CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, unknown.putVoid()) != S_OK)
            ++failures;
    }
    // An exit status keeps only eight bits: 256 failures would read as 0, a success, so the count
    // stops at 255.
    return std::min(failures, 255);
}

TEST_F(RegisteredComponent, RegisteringALibraryAgainNeverFailsAnActivationMeanwhile)
{
    // Two copies of the library, registered in turn, so that each registration really changes the store.
    testing_support::TemporaryFolder folder;
    const std::filesystem::path copy = folder.file("libKvTestComponent.so");
    std::filesystem::copy_file(comtest::testComponentPath, copy);
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        const pid_t process = ::fork();
        ASSERT_GE(process, 0);
        // _exit ends the copy at once, without running the fixture's clean-up or going on with the
        // parent's tests.
        if (process == 0)
            ::_exit(activateRepeatedly(300));
        children.push_back(process);
    }
    // Even rounds register the copy and odd ones the original, so round 19 leaves the original
    // registered. The children are waited for only afterwards, so that their activations can
    // overlap the changes.
    for (int round = 0; round < 20; ++round)
        EXPECT_EQ(comtest::runRegistrationTool({round % 2 == 0 ? copy.string() : comtest::testComponentPath}), 0);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed activations: " << WEXITSTATUS(status);
    }
}

TEST_F(RegisteredComponent, AnUnchangedRegistrationLeavesTheStoreFileAlone)
{
    const std::filesystem::path hive = m_store.path() / "HKEY_LOCAL_MACHINE.reg";
    const auto written = std::filesystem::last_write_time(hive);
    EXPECT_EQ(comtest::runRegistrationTool({comtest::testComponentPath}), 0);
    // An equal time shows that the file was not written again, even with the same content.
    EXPECT_EQ(std::filesystem::last_write_time(hive), written);
}

TEST_F(RegisteredComponent, ABrokenRegistrationGivesItsFailureCode)
{
    struct Case {
        std::string library;
        HRESULT result;
    };
    // A library cut short (a copy or an install that broke off) must be refused, not fault in the loader.
    testing_support::TemporaryFolder folder;
    const std::filesystem::path cutShort = folder.file("libKvCutShort.so");
    std::filesystem::copy_file(comtest::testComponentPath, cutShort);
    // The first 4096 bytes keep the ELF header intact, so the file still looks like a library at
    // its start, while its segments reach past the end.
    std::filesystem::resize_file(cutShort, 4096);
    // The codes tell how far activation came: no file, a file that cannot be loaded, a library
    // that loads but is no component server, and a real server that does not know this class.
    const Case cases[] = {
        {cutShort.string(), HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT)},
        {"/nonexistent/libKvMissing.so", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
        {"", REGDB_E_CLASSNOTREG},
        {testing_support::BuildFolders::inSources(KELVANE_TEST_DATA "/not_a_library.so"), HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT)},
        {testing_support::BuildFolders::programFolder() + "/libPlatformComRuntime.so", CO_E_ERRORINDLL},
        {comtest::testComponentPath, CLASS_E_CLASSNOTAVAILABLE},
    };
    // Each case replaces the registration of the one before, so it must be activated before the
    // next is registered.
    for (const Case& brokenCase : cases)
        EXPECT_EQ(createUnknown(registerClassServedBy(brokenCase.library)), brokenCase.result) << brokenCase.library;
}

} // namespace
