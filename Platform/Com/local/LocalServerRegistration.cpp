/*
 * Builds the registry keys of a server program and writes or removes the entries under them.
 * Registration collects its changes in one RegistryBatch and makes them with a single commit at
 * the end. Unregistration has no batch: it deletes one tree after another, so a reader may meet a
 * state in between.
 */
#include "Platform/Com/local/LocalServerRegistration.h"

#include "Platform/Com/RegistryBatch.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/ServerRegistration.h"
#include "Platform/Text/CodePage.h"

namespace com {

namespace {

std::u16string appIdKey(const LocalServerApplication& application)
{
    return u"AppID\\" + std::u16string(application.appId);
}

// The name TorvoTrace gives AppID\TorvoTrace.EXE, whose AppID value leads from the program's name
// to the key that appIdKey builds.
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

// One write for the whole server: a client activating it meanwhile sees the old or the new entries.
HRESULT LocalServerRegistration::registerServer(const LocalServerApplication& application,
                                                std::span<const ClassEntry> classes,
                                                const std::filesystem::path& program)
{
    RegistryBatch batch(HKEY_CLASSES_ROOT);
    batch.write(appIdKey(application), application.name);
    batch.write(programKey(application), application.appId, u"AppID");
    // The class table's entries are those of a library; the program takes the library's place.
    ServerRegistration::addClasses(batch, classes, program);
    // The quotes keep a path with spaces in one piece: /opt/my tools/server is stored as "/opt/my
    // tools/server", quotes included.
    const std::u16string command = u"\"" + platform::CodePage::utf8ToUtf16(program.string()) + u"\"";
    for (const ClassEntry& entry : classes) {
        // This has to follow addClasses, which enters the program as if it were a library; the
        // deletion then leaves LocalServer32 as the class's server key.
        batch.deleteTree(inprocServerKey(entry));
        batch.write(localServerKey(entry), command);
        if (application.threadingModel)
            batch.write(localServerKey(entry), application.threadingModel, u"ThreadingModel");
    }
    // Any failed commit is reported as SELFREG_E_CLASS, also when an AppID entry was the cause.
    return batch.commit() == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

HRESULT LocalServerRegistration::unregisterServer(const LocalServerApplication& application,
                                                  std::span<const ClassEntry> classes)
{
    // The results of the deletions are not looked at, so entries that are already absent do not
    // make unregistering fail.
    ServerRegistration::unregisterClasses(classes);
    RegistryText::deleteTree(HKEY_CLASSES_ROOT, appIdKey(application));
    RegistryText::deleteTree(HKEY_CLASSES_ROOT, programKey(application));
    return S_OK;
}

} // namespace com
