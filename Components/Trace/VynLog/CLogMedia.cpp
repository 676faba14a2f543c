#include "Components/Trace/VynLog/CLogMedia.h"

#include "Components/Trace/VynLog/CallerLogin.h"
#include "Components/Trace/VynLog/LogEntry.h"
#include "Platform/Com/local/ExeModule.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/AuditLog/LogDayFiles.h"
#include "Shared/Registry/CRegistry.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vynlog {

namespace {

const char16_t* const settingsKey = u"Software\\Vyn\\Tg\\log";
constexpr const char16_t* defaultDelimiter = u"; ";
constexpr DWORD defaultMaxDays = 30;
// Older files are not looked for beyond this many days.
constexpr LONG maximumDaysOld = 600;

kvshared::CRegistry<std::u16string> settings()
{
    kvshared::CRegistry<std::u16string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, settingsKey);
    return registry;
}

// The original's "c:\qor\logs" becomes the user's state folder.
std::u16string defaultLocation()
{
    return platform::CodePage::utf8ToUtf16((platform::StandardLocations::stateFolder() / "logs").string());
}

std::filesystem::path nativePath(const std::u16string& location)
{
    return platform::WindowsPath::toNative(platform::CodePage::utf16ToUtf8(location));
}

// One write of the whole line, so that lines of concurrent writers never mix. An audit entry is acknowledged
// only once it is on disk.
bool appendLine(const std::filesystem::path& file, const std::string& line)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    struct stat before {};
    const bool created = ::fstat(descriptor, &before) == 0 && before.st_size == 0;
    const std::string text = line + "\r\n";
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    const bool durable = written == static_cast<ssize_t>(text.size()) && ::fdatasync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    // A new log file is only found again after a power cut once its folder entry is on disk too.
    if (durable && created)
        platform::SafeSave::syncFolder(file.parent_path());
    return durable && closed;
}

} // namespace

std::span<const com::InterfaceEntry> CLogMedia::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CLogMedia, ILogMedia>(),
        com::interfaceEntryVia<CLogMedia, IDispatch, ILogMedia>(),
    };
    return map;
}

std::span<const CLogMedia::Member> CLogMedia::dispatchMembers()
{
    using namespace VYNLOGLib;
    static constexpr Member members[] = {
        Member::propertyGet<&CLogMedia::get_Delimiter>(u"Delimiter", DISPID_Delimiter),
        Member::propertyPut<&CLogMedia::put_Delimiter>(u"Delimiter", DISPID_Delimiter),
        Member::propertyGet<&CLogMedia::get_Location>(u"Location", DISPID_Location),
        Member::propertyPut<&CLogMedia::put_Location>(u"Location", DISPID_Location),
        Member::propertyGet<&CLogMedia::get_MaxDays>(u"MaxDays", DISPID_MaxDays),
        Member::propertyPut<&CLogMedia::put_MaxDays>(u"MaxDays", DISPID_MaxDays),
        Member::method<&CLogMedia::DeleteLogs>(u"DeleteLogs", DISPID_MediaDeleteLogs, u"nDaysOld"),
        Member::method<&CLogMedia::AddToLog>(u"AddToLog", DISPID_AddToLog,
                                             u"bstrUserID,bstrAppID,bstrTargetID,bstrAction,bstrMsg"),
        Member::method<&CLogMedia::GetLastLogEntry>(u"GetLastLogEntry", DISPID_GetLastLogEntry, u"bstrEntry"),
    };
    return members;
}

HRESULT CLogMedia::FinalConstruct()
{
    com::ExeModule::instance().Lock();
    const auto registry = settings();
    const std::u16string delimiter = registry.GetValue(u"Delimiter");
    m_delimiter = delimiter.empty() ? defaultDelimiter : delimiter;
    std::u16string location = registry.GetValue(u"Location");
    if (location.empty())
        location = defaultLocation();
    m_maxDays = static_cast<LONG>(registry.GetDWordValue(u"MaxDays", defaultMaxDays));
    put_Location(BSTR(location));
    return S_OK;
}

void CLogMedia::FinalRelease()
{
    com::ExeModule::instance().Unlock();
}

HRESULT CLogMedia::get_Delimiter(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BSTR(m_delimiter);
    return S_OK;
}

HRESULT CLogMedia::put_Delimiter(const BSTR& newVal)
{
    if (newVal.IsNull())
        return E_POINTER;
    m_delimiter = newVal.view();
    settings().SetValue(u"Delimiter", m_delimiter);
    return S_OK;
}

HRESULT CLogMedia::get_Location(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BSTR(m_location);
    return S_OK;
}

// A location is a full path: there are no drives to select, so a path that is not absolute (a Windows path
// with a drive letter, a relative or an empty one) is refused as an invalid drive, and the day files are never
// written relative to whatever folder is current.
HRESULT CLogMedia::put_Location(const BSTR& newVal)
{
    if (newVal.IsNull())
        return E_POINTER;
    m_location = newVal.view();
    const std::filesystem::path folder = nativePath(m_location);
    if (!folder.is_absolute())
        return invalidDrive;
    const HRESULT made = makeFolders(folder);
    if (made != S_OK)
        return made;
    settings().SetValue(u"Location", m_location);
    return S_OK;
}

// Level by level, as the folders are missing; a file in the way cannot be made into a folder.
HRESULT CLogMedia::makeFolders(const std::filesystem::path& folder)
{
    std::filesystem::path level;
    for (const std::filesystem::path& part : folder.lexically_normal()) {
        level /= part;
        struct stat status {};
        if (::stat(level.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode))
                return cannotMake;
            continue;
        }
        if (::mkdir(level.c_str(), 0777) != 0 && errno == EEXIST)
            return cannotMake;
    }
    return S_OK;
}

HRESULT CLogMedia::get_MaxDays(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_maxDays;
    return S_OK;
}

HRESULT CLogMedia::put_MaxDays(LONG newVal)
{
    m_maxDays = newVal;
    settings().SetDWordValue(u"MaxDays", static_cast<DWORD>(newVal));
    return S_OK;
}

HRESULT CLogMedia::DeleteLogs(LONG nDaysOld)
{
    const std::optional<std::filesystem::path> folder = logFolder();
    if (!folder)
        return E_FAIL;
    const LONG days = std::min(nDaysOld, maximumDaysOld);
    const std::string question = platform::NumberText::format(
        "A log-file older than %d days has been found.\nDo you want to delete old logfiles ?\n", days);
    kvshared::LogDayFiles::deleteOldFiles(*folder, kvshared::LogDayFiles::cutOffDate(std::time(nullptr), days),
                                          question, "Message");
    return S_OK;
}

// The user field holds the caller's login, whatever the caller sends; a day file that cannot be written fails
// the call and leaves the last entry as it was.
HRESULT CLogMedia::AddToLog(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                            const BSTR& bstrAction, const BSTR& bstrMsg)
{
    if (bstrUserID.IsNull() || bstrAppID.IsNull() || bstrTargetID.IsNull() || bstrAction.IsNull() ||
        bstrMsg.IsNull())
        return E_POINTER;
    const std::optional<std::u16string> login = CallerLogin::current();
    if (!login)
        return E_ACCESSDENIED;
    const std::optional<std::filesystem::path> folder = logFolder();
    if (!folder)
        return E_FAIL;
    const std::time_t now = std::time(nullptr);
    const std::string line = LogEntry::format(
        now, m_delimiter, {*login, bstrAppID.view(), bstrTargetID.view(), bstrAction.view(), bstrMsg.view()});
    if (!appendLine(*folder / kvshared::LogDayFiles::dayFileName(now), line))
        return E_FAIL;
    m_lastEntry = platform::CodePage::utf8ToUtf16(line);
    return S_OK;
}

HRESULT CLogMedia::GetLastLogEntry(BSTR* bstrEntry)
{
    if (!bstrEntry)
        return E_POINTER;
    *bstrEntry = BSTR(m_lastEntry);
    return S_OK;
}

std::optional<std::filesystem::path> CLogMedia::logFolder() const
{
    const std::filesystem::path folder = nativePath(m_location);
    std::error_code error;
    if (folder.is_absolute() && std::filesystem::is_directory(folder, error))
        return folder;
    platform::PromptService::current().messageBox("Failed setting location", "Error", MB_OK);
    return std::nullopt;
}

} // namespace vynlog
