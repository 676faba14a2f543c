#include "Platform/Com/local/LocalServerRegistration.h"

#include "Platform/Com/RegistryText.h"
#include "Platform/Com/ServerRegistration.h"
#include "Platform/Text/CodePage.h"

namespace com {

namespace {

std::u16string appIdKey(const LocalServerApplication& application)
{
    return u"AppID\\" + std::u16string(application.appId);
}

std::u16string programKey(const LocalServerApplication& application)
{
    return u"AppID\\" + std::u16string(application.name) + u".EXE";
}

std::u16string localServerKey(const ClassEntry& entry)
{
    return ServerRegistration::clsidKey(entry.clsid) + u"\\LocalServer32";
}

std::u16string inprocServerKey(const ClassEntry& entry)
{
    return ServerRegistration::clsidKey(entry.clsid) + u"\\InprocServer32";
}

} // namespace

HRESULT LocalServerRegistration::registerServer(const LocalServerApplication& application,
                                                std::span<const ClassEntry> classes,
                                                const std::filesystem::path& program)
{
    if (RegistryText::write(HKEY_CLASSES_ROOT, appIdKey(application), application.name) != ERROR_SUCCESS ||
        RegistryText::write(HKEY_CLASSES_ROOT, programKey(application), application.appId, u"AppID") != ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    // The class table's entries are those of a library; the program takes the library's place.
    HRESULT hr = ServerRegistration::registerClasses(classes, program);
    if (FAILED(hr))
        return hr;
    const std::u16string command = u"\"" + platform::CodePage::utf8ToUtf16(program.string()) + u"\"";
    for (const ClassEntry& entry : classes) {
        RegistryText::deleteTree(HKEY_CLASSES_ROOT, inprocServerKey(entry));
        if (RegistryText::write(HKEY_CLASSES_ROOT, localServerKey(entry), command) != ERROR_SUCCESS)
            return SELFREG_E_CLASS;
        if (application.threadingModel &&
            RegistryText::write(HKEY_CLASSES_ROOT, localServerKey(entry), application.threadingModel,
                                u"ThreadingModel") != ERROR_SUCCESS)
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT LocalServerRegistration::unregisterServer(const LocalServerApplication& application,
                                                  std::span<const ClassEntry> classes)
{
    ServerRegistration::unregisterClasses(classes);
    RegistryText::deleteTree(HKEY_CLASSES_ROOT, appIdKey(application));
    RegistryText::deleteTree(HKEY_CLASSES_ROOT, programKey(application));
    return S_OK;
}

} // namespace com
