/*
 * Lets a test use a control from outside: register its library with kvregsvr, check the registry
 * entries, create the object and call its members. Registration goes through
 * ComponentRegistration, so an earlier result may be written back without starting the tool. get,
 * put and call all go through invoke, which builds the parameters; get and call return a failure
 * as an error VARIANT, put as its HRESULT.
 */
#include "Platform/Testing/ControlHost.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Registry/ScopedKey.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Testing/ComponentRegistration.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// BuildFolders works out its path inside the function, so this copy made at program start does not
// depend on the order in which source files are initialized.
const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();

} // namespace

void ControlHost::application()
{
    // QApplication keeps a reference to argc and uses argv for its whole life, so these are static
    // like the application itself.
    static int argc = 1;
    static char name[] = "ControlTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

bool ControlHost::registerLibrary(const std::filesystem::path& library)
{
    // A tool that was killed or could not be started gives no exit code, which compares unequal to
    // 0 and so counts as failure.
    return ComponentRegistration::run({(programFolder / "kvregsvr").string(), library.string()}) == 0;
}

bool ControlHost::unregisterLibrary(const std::filesystem::path& library)
{
    return ComponentRegistration::run({(programFolder / "kvregsvr").string(), "-u", library.string()}) == 0;
}

com::ComPtr<IDispatch> ControlHost::create(const char16_t* progId)
{
    com::ComPtr<IDispatch> control;
    // The result of the creation is not passed on; callers test the returned pointer.
    com::InstanceCreation::create(progId, control);
    return control;
}

std::string ControlHost::registered(const std::u16string& key, const std::u16string& valueName)
{
    const auto value = com::RegistryText::read(HKEY_CLASSES_ROOT, key, valueName);
    // A value that exists but is empty gives "", which keeps it distinct from a missing one.
    return value ? platform::CodePage::utf16ToUtf8(*value) : "<missing>";
}

bool ControlHost::keyExists(const std::u16string& key)
{
    platform::ScopedKey opened;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, opened.put()) == ERROR_SUCCESS;
}

// For a progId of "Lib.Control", both "Lib.Control" and "Lib.Control.1" must lead to the class,
// CurVer and ProgID must name "Lib.Control.1", and VersionIndependentProgID the plain form.
void ControlHost::expectRegistered(const RegisteredControl& control, const std::filesystem::path& library)
{
    const std::u16string key = u"CLSID\\" + control.clsid;
    const std::string clsid = platform::CodePage::utf16ToUtf8(control.clsid);
    const std::string progId = platform::CodePage::utf16ToUtf8(control.progId);
    const struct {
        std::u16string key;
        std::u16string valueName;
        std::string value;
    } values[] = {
        {control.progId + u"\\CLSID", u"", clsid},
        {control.progId + u".1\\CLSID", u"", clsid},
        {control.progId + u"\\CurVer", u"", progId + ".1"},
        {key, u"", control.description},
        {key + u"\\ProgID", u"", progId + ".1"},
        {key + u"\\VersionIndependentProgID", u"", progId},
        {key + u"\\InprocServer32", u"", library.string()},
        {key + u"\\InprocServer32", u"ThreadingModel", "Apartment"},
        {key + u"\\ToolboxBitmap32", u"", library.string() + ", " + control.toolboxBitmap},
        {key + u"\\MiscStatus", u"", "0"},
        {key + u"\\MiscStatus\\1", u"", control.miscStatus},
        {key + u"\\Version", u"", "1.0"},
        {key + u"\\TypeLib", u"", control.typeLibrary},
    };
    // A mismatch does not end the loop, so one run reports every wrong entry along with its key.
    for (const auto& value : values)
        EXPECT_EQ(registered(value.key, value.valueName), value.value) << platform::CodePage::utf16ToUtf8(value.key);
    EXPECT_TRUE(keyExists(key + u"\\Control")) << progId;
    // Compared with the flag rather than just expected, so an Insertable key on a control that
    // should not have one fails too.
    EXPECT_EQ(keyExists(key + u"\\Insertable"), control.insertable) << progId;
}

VARIANT ControlHost::invoke(IDispatch& control, DISPID dispid, WORD flags, std::vector<VARIANT> arguments,
                            HRESULT* hr)
{
    // Invoke takes the last argument first.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    // A property put must mark its new value as the named argument DISPID_PROPERTYPUT. Named
    // arguments come first in the array, and reversing puts the value there: (row, column, value)
    // becomes value, column, row with one named argument. A put therefore needs at least its
    // value.
    DISPID named = DISPID_PROPERTYPUT;
    const bool isPut = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), isPut ? &named : nullptr, static_cast<UINT>(reversed.size()),
                          isPut ? 1u : 0u};
    VARIANT result;
    *hr = control.Invoke(dispid, IID_NULL, 0, flags, &parameters, &result, nullptr, nullptr);
    return result;
}

VARIANT ControlHost::get(IDispatch& control, DISPID dispid, std::vector<VARIANT> arguments)
{
    HRESULT hr = E_FAIL;
    VARIANT result = invoke(control, dispid, DISPATCH_PROPERTYGET, std::move(arguments), &hr);
    // The error code travels inside the returned VARIANT, so a test can compare a failed get as it
    // would a value.
    return SUCCEEDED(hr) ? result : VARIANT::fromError(hr);
}

HRESULT ControlHost::put(IDispatch& control, DISPID dispid, std::vector<VARIANT> arguments)
{
    HRESULT hr = E_FAIL;
    // The returned VARIANT is ignored, since a put is judged by its HRESULT alone.
    invoke(control, dispid, DISPATCH_PROPERTYPUT, std::move(arguments), &hr);
    return hr;
}

VARIANT ControlHost::call(IDispatch& control, DISPID dispid, std::vector<VARIANT> arguments)
{
    HRESULT hr = E_FAIL;
    VARIANT result = invoke(control, dispid, DISPATCH_METHOD, std::move(arguments), &hr);
    return SUCCEEDED(hr) ? result : VARIANT::fromError(hr);
}

} // namespace testing_support
