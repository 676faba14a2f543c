/*
 * Passes each trace line to the connected event sinks and, when the registry setting allows it,
 * appends it to a text file. FinalConstruct loads the settings before tracing begins. Lines come
 * in through ITrace or through the events interface, which a member object implements on behalf of
 * its owner; both ways meet in deliver(), but only Trace goes on to the file.
 */
#include "Components/Trace/TorvoTrace/CTraceClass.h"

#include "Platform/Com/local/ExeModule.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Text/CodePage.h"
#include "Shared/Registry/CRegistry.h"

#include <fcntl.h>
#include <unistd.h>

namespace torvotrace {

namespace {

const char* const settingsKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\TorvoTrace";

// The standard connection point of property changes: kept for clients that look for it, never fired.
inline constexpr IID IID_IPropertyNotifySink = com::guid("9BFBBC02-EFF1-101A-84ED-00AA00C8AD2A");

// The original's "C:\Qor\Trace.txt" becomes the user's state folder.
std::string defaultLocation()
{
    // The location is held in the ANSI code page, like the registry value, and appendToTraceFile
    // turns it back into UTF-8.
    return platform::CodePage::utf8ToAnsi((platform::StandardLocations::stateFolder() / "Trace.txt").string());
}

// The text up to its first null character, in the ANSI code page; a null string gives an empty text.
std::string ansiText(const BSTR& text)
{
    const std::u16string_view view = text.view();
    // Without a null character find gives npos, and substr then takes the whole text.
    return platform::CodePage::utf16ToAnsi(view.substr(0, view.find(u'\0')));
}

} // namespace

CTraceClass::CTraceClass()
    : m_traceEvents(*this), m_eventsEntry(*this), m_propertyNotify(*this, IID_IPropertyNotifySink)
{
}

std::span<const com::InterfaceEntry> CTraceClass::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CTraceClass, ITrace>(),
        com::interfaceEntryVia<CTraceClass, IDispatch, ITrace>(),
        {&TorvoTrace::IID__ITraceEvents,
         [](void* object) -> IUnknown* { return &static_cast<CTraceClass*>(object)->m_eventsEntry; }},
        com::interfaceEntry<CTraceClass, IConnectionPointContainer>(),
    };
    return map;
}

std::span<const CTraceClass::Member> CTraceClass::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CTraceClass::Trace>(u"Trace", TorvoTrace::DISPID_Trace, u"Application,Line,Type"),
    };
    return members;
}

ULONG CTraceClass::internalAddRef()
{
    const ULONG count = ObjectRoot::internalAddRef();
    // The module is locked when the count rises from 1 to 2 and unlocked when it falls back to 1,
    // so a single remaining reference does not hold the lock. Both tests must stay paired, or the
    // module's lock count drifts.
    if (count == 2)
        com::ExeModule::instance().Lock();
    return count;
}

ULONG CTraceClass::internalRelease()
{
    const ULONG count = ObjectRoot::internalRelease();
    if (count == 1)
        com::ExeModule::instance().Unlock();
    return count;
}

HRESULT CTraceClass::FinalConstruct()
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, settingsKey);
    // Any value but 0 becomes 1, so a stored 5 is written back as 1; Trace compares with exactly
    // 1.
    m_bEnable = registry.GetDWordValue("Enable", 0) != 0 ? 1 : 0;
    registry.SetDWordValue("Enable", m_bEnable);
    m_strLocation = registry.GetValue("Location");
    // An empty location is replaced by the default and stored, so the registry then shows the path
    // in use.
    if (m_strLocation.empty()) {
        m_strLocation = defaultLocation();
        registry.SetValue("Location", m_strLocation);
    }
    return S_OK;
}

HRESULT CTraceClass::Trace(const BSTR& Application, const BSTR& Line, LONG Type)
{
    const std::string application = ansiText(Application);
    const std::string line = ansiText(Line);
    // The sinks are served whether or not the file is enabled.
    deliver(application, line, Type);
    if (m_bEnable == 1)
        appendToTraceFile(application, line, Type);
    return S_OK;
}

// The sinks hear the texts as the ANSI code page holds them, as the file does.
void CTraceClass::deliver(const std::string& application, const std::string& line, LONG type)
{
    m_traceEvents.Fire_NewTraceLine(BSTR::fromAnsi(application), BSTR::fromAnsi(line), type);
}

// Opened and closed for every line, so that other programs may read or delete the file between lines; one
// write per line, so that lines of concurrent writers do not mix.
void CTraceClass::appendToTraceFile(const std::string& application, const std::string& line, LONG type) const
{
    const std::string path = platform::CodePage::ansiToUtf8(m_strLocation);
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    // A file that cannot be opened is passed over silently, so Trace still answers S_OK.
    if (file < 0)
        return;
    // Type 2, application "Editor" and line "ready" give "2 Editor:ready" and a line end.
    const std::string text = std::to_string(type) + " " + application + ":" + line + "\r\n";
    [[maybe_unused]] const ssize_t written = ::write(file, text.data(), text.size());
    ::close(file);
}

HRESULT CTraceClass::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

// The result is cleared before the lookup, so an unknown interface leaves null behind. A point
// that is found gets a reference, which the caller must release.
HRESULT CTraceClass::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid == IID_IPropertyNotifySink)
        *point = &m_propertyNotify;
    else if (iid == TorvoTrace::IID__ITraceEvents)
        *point = &m_traceEvents;
    else
        return CONNECT_E_NOCONNECTION;
    (*point)->AddRef();
    return S_OK;
}

std::span<const CTraceClass::EventsEntry::Member> CTraceClass::EventsEntry::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&EventsEntry::NewTraceLine>(u"NewTraceLine", TorvoTrace::DISPID_NewTraceLine,
                                                   u"Application,Line,Type"),
    };
    return members;
}

HRESULT CTraceClass::EventsEntry::NewTraceLine(const BSTR& Application, const BSTR& Line, LONG Type)
{
    // Only the sinks receive this line; nothing is written to the file.
    m_owner.deliver(ansiText(Application), ansiText(Line), Type);
    return S_OK;
}

// Interface queries and reference counts go to the owner, so clients see one COM object and the
// entry lives as long as the owner that contains it.
HRESULT CTraceClass::EventsEntry::QueryInterface(REFIID iid, void** object)
{
    return static_cast<ITrace&>(m_owner).QueryInterface(iid, object);
}

ULONG CTraceClass::EventsEntry::AddRef()
{
    return static_cast<ITrace&>(m_owner).AddRef();
}

ULONG CTraceClass::EventsEntry::Release()
{
    return static_cast<ITrace&>(m_owner).Release();
}

} // namespace torvotrace
