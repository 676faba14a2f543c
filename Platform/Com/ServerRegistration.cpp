/*
 * Finds classes in a server's table and turns table entries into registry entries. Registration
 * builds a plain list per class and queues it in a RegistryBatch, so one commit writes all
 * classes. Unregistration works on the store directly, key by key, and is therefore not a single
 * write. The AppID overloads wrap the plain ones, writing two more keys before the classes and
 * deleting them after.
 */
#include "Platform/Com/ServerRegistration.h"

#include "Platform/Com/RegistryBatch.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Text/CodePage.h"

#include <vector>

namespace com {

namespace {

// The digits and sign are ASCII, so copying each char into a UTF-16 unit is a full conversion.
std::u16string decimal(int number)
{
    const std::string text = std::to_string(number);
    return std::u16string(text.begin(), text.end());
}

// The entries of one class as (key below HKEY_CLASSES_ROOT, value name, value); a key alone has no value.
struct RegistryEntry {
    std::u16string key;
    std::u16string valueName;
    // No value means that only the key is created; an empty string would still set a value.
    std::optional<std::u16string> value;
};

// Registers both forms of the ProgID. With progId Demo.Chart and version 2, Demo.Chart.2 and
// Demo.Chart each get the CLSID, and Demo.Chart\CurVer holds Demo.Chart.2. The CLSID subkeys
// matter again on removal, where removeProgIdOf reads them to see who owns the name.
void addProgIdEntries(const ClassEntry& entry, std::vector<RegistryEntry>& entries)
{
    const std::u16string clsidText = GuidText::format(entry.clsid);
    const std::u16string versioned = ServerRegistration::versionedProgId(entry);
    entries.push_back({versioned, {}, entry.description});
    entries.push_back({versioned + u"\\CLSID", {}, clsidText});
    entries.push_back({entry.progId, {}, entry.description});
    entries.push_back({std::u16string(entry.progId) + u"\\CLSID", {}, clsidText});
    entries.push_back({std::u16string(entry.progId) + u"\\CurVer", {}, versioned});
}

// entry.control must be set, as it is dereferenced without a test; entriesOf checks it before
// calling.
void addControlEntries(const ClassEntry& entry, const std::u16string& serverPath,
                       std::vector<RegistryEntry>& entries)
{
    const std::u16string key = ServerRegistration::clsidKey(entry.clsid);
    const ControlRegistration& control = *entry.control;
    // Control and Insertable are marks that count by being there, so they are keys without a
    // value.
    entries.push_back({key + u"\\Control", {}, std::nullopt});
    if (control.insertable)
        entries.push_back({key + u"\\Insertable", {}, std::nullopt});
    entries.push_back({key + u"\\MiscStatus", {}, u"0"});
    entries.push_back({key + u"\\MiscStatus\\1", {}, control.miscStatus});
    // Path and number form one text: /lib/demo.so with bitmap 101 gives "/lib/demo.so, 101".
    entries.push_back({key + u"\\ToolboxBitmap32", {}, serverPath + u", " + decimal(control.toolboxBitmap)});
    entries.push_back({key + u"\\Version", {}, control.version});
}

// Builds everything registered for one class without touching the store. Members of the entry that
// are null or false add nothing, so the list's length varies by class.
std::vector<RegistryEntry> entriesOf(const ClassEntry& entry, const std::u16string& serverPath)
{
    std::vector<RegistryEntry> entries;
    addProgIdEntries(entry, entries);
    const std::u16string key = ServerRegistration::clsidKey(entry.clsid);
    entries.push_back({key, {}, entry.description});
    entries.push_back({key + u"\\ProgID", {}, ServerRegistration::versionedProgId(entry)});
    entries.push_back({key + u"\\VersionIndependentProgID", {}, entry.progId});
    if (entry.programmable)
        entries.push_back({key + u"\\Programmable", {}, std::nullopt});
    entries.push_back({key + u"\\InprocServer32", {}, serverPath});
    // A named value on the InprocServer32 key of the entry above, not a subkey. AppID below is
    // likewise a named value, on the CLSID key itself.
    if (entry.threadingModel)
        entries.push_back({key + u"\\InprocServer32", u"ThreadingModel", entry.threadingModel});
    if (entry.typeLibrary)
        entries.push_back({key + u"\\TypeLib", {}, entry.typeLibrary});
    if (entry.appId)
        entries.push_back({key, u"AppID", entry.appId});
    if (entry.control)
        addControlEntries(entry, serverPath, entries);
    return entries;
}

void addEntry(RegistryBatch& batch, const RegistryEntry& entry)
{
    if (entry.value)
        batch.write(entry.key, *entry.value, entry.valueName);
    else
        batch.createKey(entry.key);
}

// A ProgID is removed only while it still names this class: another server may have taken it over since.
void removeProgIdOf(const ClassEntry& entry, const std::u16string& progId)
{
    // Reads back the subkey that addProgIdEntries wrote. A ProgID without one is left alone, and
    // the match is made on the parsed GUID, not on its text.
    const auto named = RegistryText::read(HKEY_CLASSES_ROOT, progId + u"\\CLSID");
    if (named && GuidText::parse(std::u16string_view(*named)) == entry.clsid)
        RegistryText::deleteTree(HKEY_CLASSES_ROOT, progId);
}

} // namespace

std::u16string ServerRegistration::clsidKey(REFCLSID clsid)
{
    return u"CLSID\\" + GuidText::format(clsid);
}

std::u16string ServerRegistration::versionedProgId(const ClassEntry& entry)
{
    // Demo.Chart with version 2 gives Demo.Chart.2. Registering and unregistering both build the
    // name here, so they agree on the key.
    return std::u16string(entry.progId) + u"." + decimal(entry.version);
}

HRESULT ServerRegistration::getClassObject(std::span<const ClassEntry> classes, REFCLSID clsid, REFIID iid,
                                           void** object)
{
    // Once the pointer is known to be there, the result is cleared ahead of the search, so an
    // unknown CLSID leaves the caller with null.
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The first match wins if a CLSID is listed twice.
    for (const ClassEntry& entry : classes) {
        if (entry.clsid == clsid)
            return entry.getClassObject(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerRegistration::registerClasses(std::span<const ClassEntry> classes,
                                            const std::filesystem::path& serverPath)
{
    RegistryBatch batch(HKEY_CLASSES_ROOT);
    addClasses(batch, classes, serverPath);
    return batch.commit() == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

void ServerRegistration::addClasses(RegistryBatch& batch, std::span<const ClassEntry> classes,
                                    const std::filesystem::path& serverPath)
{
    const std::u16string path = platform::CodePage::utf8ToUtf16(serverPath.string());
    for (const ClassEntry& entry : classes) {
        // Queued ahead of the new entries, so that values of an earlier registration which the
        // class no longer sets, such as an AppID, disappear. The ProgID keys get no such delete
        // and are only written over.
        batch.deleteTree(clsidKey(entry.clsid));
        for (const RegistryEntry& registryEntry : entriesOf(entry, path))
            addEntry(batch, registryEntry);
    }
}

HRESULT ServerRegistration::unregisterClasses(std::span<const ClassEntry> classes)
{
    for (const ClassEntry& entry : classes) {
        // The two names are checked one by one, since they can have different owners: if a newer
        // class took over Demo.Chart, that key stays while Demo.Chart.2 is removed.
        removeProgIdOf(entry, versionedProgId(entry));
        removeProgIdOf(entry, entry.progId);
        RegistryText::deleteTree(HKEY_CLASSES_ROOT, clsidKey(entry.clsid));
    }
    return S_OK;
}

HRESULT ServerRegistration::registerClasses(std::span<const ClassEntry> classes, const ModuleAppId& appId,
                                           const std::filesystem::path& serverPath)
{
    // These writes happen at once, outside the batch of the classes. The second is skipped when
    // the first fails, and both stay in place if the classes cannot be written afterwards.
    if (RegistryText::write(HKEY_CLASSES_ROOT, u"AppID\\" + appId.appId, appId.name) != ERROR_SUCCESS ||
        RegistryText::write(HKEY_CLASSES_ROOT, u"AppID\\" + appId.moduleFileName, appId.appId, u"AppID") !=
            ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    return registerClasses(classes, serverPath);
}

HRESULT ServerRegistration::unregisterClasses(std::span<const ClassEntry> classes, const ModuleAppId& appId)
{
    // The classes go first, so that their AppID values do not point to a key already deleted.
    const HRESULT hr = unregisterClasses(classes);
    RegistryText::deleteTree(HKEY_CLASSES_ROOT, u"AppID\\" + appId.appId);
    RegistryText::deleteTree(HKEY_CLASSES_ROOT, u"AppID\\" + appId.moduleFileName);
    return hr;
}

} // namespace com
