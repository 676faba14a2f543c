/*
 * Turns class names into CLSIDs and CLSIDs into class objects and instances. Names are resolved
 * through registry keys under HKEY_CLASSES_ROOT. CoCreateInstance gets its factory from
 * CoGetClassObject, which tries the in-process library first and the local server second, as far
 * as the context allows.
 */
#include "Platform/Com/Activation.h"

#include "Platform/Com/ClassFactory.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/ServerExports.h"
#include "Platform/Com/ServerRegistration.h"
#include "Platform/Com/local/LocalActivation.h"
#include "Platform/Com/runtime/InprocServerLibraries.h"
#include "Platform/Text/CodePage.h"

#include <dlfcn.h>

namespace {

// Gives nullopt both when the key has no text and when the text is no GUID, so callers treat the
// two alike.
std::optional<CLSID> clsidUnder(const std::u16string& progId)
{
    const auto text = com::RegistryText::read(HKEY_CLASSES_ROOT, progId + u"\\CLSID");
    return text ? com::GuidText::parse(std::u16string_view(*text)) : std::nullopt;
}

// A ProgID is one key name: a backslash would reach into other keys of the store.
bool isProgIdText(std::u16string_view text)
{
    return !text.empty() && text.find(u'\\') == std::u16string_view::npos;
}

HRESULT inprocClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    const auto library =
        com::RegistryText::read(HKEY_CLASSES_ROOT, com::ServerRegistration::clsidKey(clsid) + u"\\InprocServer32");
    // An empty path counts as no registration, which lets CoGetClassObject go on to a local
    // server.
    if (!library || library->empty())
        return REGDB_E_CLASSNOTREG;
    void* handle = nullptr;
    const HRESULT opened =
        com::InprocServerLibraries::open(std::filesystem::path(platform::CodePage::utf16ToUtf8(*library)), &handle);
    if (FAILED(opened))
        return opened;
    // The library stays loaded while its code runs here; the class object then holds its module's lock.
    auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
    const HRESULT hr = getClassObject ? getClassObject(clsid, iid, object) : CO_E_ERRORINDLL;
    // Balances the open above on success and failure alike, so it must stay after the last use of
    // getClassObject.
    com::InprocServerLibraries::release(handle);
    return hr;
}

} // namespace

HRESULT CoInitialize(void*) { return S_OK; }

HRESULT CoInitializeEx(void*, DWORD) { return S_OK; }

void CoUninitialize() {}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid)
{
    if (!progId || !clsid)
        return E_INVALIDARG;
    const std::u16string text(progId);
    // Text that starts with a brace is only ever read as a CLSID; a malformed one fails here and
    // is not looked up as a ProgID.
    if (text.starts_with(u'{')) {
        const auto parsed = com::GuidText::parse(std::u16string_view(text));
        if (!parsed)
            return CO_E_CLASSSTRING;
        *clsid = *parsed;
        return S_OK;
    }
    if (!isProgIdText(text))
        return CO_E_CLASSSTRING;
    auto found = clsidUnder(text);
    // CurVer is followed one step only: "Server.Class" may lead to "Server.Class.1", whose own
    // CurVer is not read. Entries that point at each other therefore cannot loop.
    if (!found) {
        const auto current = com::RegistryText::read(HKEY_CLASSES_ROOT, text + u"\\CurVer");
        if (current && isProgIdText(*current))
            found = clsidUnder(*current);
    }
    if (!found)
        return CO_E_CLASSSTRING;
    *clsid = *found;
    return S_OK;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) { return CLSIDFromProgID(text, clsid); }

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Stays the answer when the context has neither kind of server, such as CLSCTX_REMOTE_SERVER
    // alone.
    HRESULT hr = REGDB_E_CLASSNOTREG;
    if ((context & CLSCTX_INPROC) != 0) {
        hr = inprocClassObject(clsid, iid, object);
        // Any other result is final: a registered library that fails to load is reported, not
        // replaced by the server program.
        if (hr != REGDB_E_CLASSNOTREG)
            return hr;
    }
    if ((context & CLSCTX_LOCAL_SERVER) == 0)
        return hr;
    return com::LocalActivation::getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Holds the factory just for this call; its reference is dropped on return, after the instance
    // has been made.
    com::ComPtr<IClassFactory> factory;
    const HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.putVoid());
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(outer, iid, object);
}

HRESULT OleRun(IUnknown* object) { return object ? S_OK : E_INVALIDARG; }

void CoFreeUnusedLibraries() { com::InprocServerLibraries::freeUnused(); }
