#include "Components/Transfer/TorvoFTP/TransferSteps.h"

#include "Components/Transfer/TorvoFTP/LocalFolder.h"
#include "Components/Transfer/TorvoFTP/RemoteListing.h"
#include "Components/Transfer/TorvoFTP/RobotLogin.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace torvoftp {

using kvshared::FolderPath;

namespace {

bool setModificationTime(const std::filesystem::path& file, const timespec& time)
{
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

std::optional<timespec> modificationTimeOf(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return status.st_mtim;
}

} // namespace

bool TransferSteps::fail(const std::string& reason)
{
    m_lastError = reason;
    return false;
}

bool TransferSteps::failFtp(int index)
{
    return fail(m_connection[index] ? m_connection[index]->lastError() : "not connected");
}

// An empty path names no folder (normalised, it would name the root folder); nor does one a link leads out of
// the folder the operation began in.
std::filesystem::path TransferSteps::localFolder(int index) const
{
    if (endpoint[index].path.empty())
        return {};
    const std::filesystem::path folder = FolderPath::NormalizeFolderPath(endpoint[index].path);
    std::error_code error;
    if (!std::filesystem::equivalent(folder, m_startFolder[index], error) && !staysInside(index, folder))
        return {};
    return folder;
}

bool TransferSteps::staysInside(int index, const std::filesystem::path& path) const
{
    return platform::PathInsideAfterLinks(path.string(), m_startFolder[index].string()).has_value();
}

// A link out of the operation's folder is neither file nor folder to the walks: what it leads to is never
// listed, read or written.
void TransferSteps::markLinkOut(int index, TransferEntry& entry) const
{
    if (!staysInside(index, localFolder(index) / entry.name))
        entry.kind = TransferEntry::Kind::other;
}

std::optional<std::filesystem::path> TransferSteps::localFile(int index, const std::string& name)
{
    std::filesystem::path joined;
    if (localFolder(index).empty()) {
        fail("no local folder is named");
        return std::nullopt;
    }
    if (!FolderPath::joinInside(localFolder(index), name, joined)) {
        fail("\"" + name + "\" is no plain file name");
        return std::nullopt;
    }
    if (!staysInside(index, joined)) {
        fail("\"" + name + "\" is a link that leads out of " + m_startFolder[index].string());
        return std::nullopt;
    }
    return joined;
}

bool TransferSteps::Connect(FtpConnection::Limits limits)
{
    if (endpoint[0].isFtp && endpoint[1].isFtp)
        return fail("a transfer between two FTP servers is not supported");
    for (int index = 0; index < 2; ++index) {
        if (!endpoint[index].isFtp) {
            if (!endpoint[index].path.empty())
                m_startFolder[index] = FolderPath::NormalizeFolderPath(endpoint[index].path);
            continue;
        }
        const kvshared::ControllerLogin login = RobotLogin::forAddress(endpoint[index].server);
        m_connection[index] = std::make_unique<FtpConnection>(endpoint[index].server, login.port, login.user,
                                                              login.password, limits);
        m_connection[index]->setCancelCheck(cancelled);
        if (!m_connection[index]->open())
            return failFtp(index);
    }
    if (!m_transferFile.create())
        return fail("the transfer file cannot be made");
    return true;
}

void TransferSteps::Disconnect()
{
    m_connection[0].reset();
    m_connection[1].reset();
    for (int index = 0; index < 2; ++index) {
        m_listings[index].clear();
        m_failedListings[index].clear();
        m_startFolder[index].clear();
    }
    m_transferFile.remove();
}

bool TransferSteps::EnterEndpointFolder(int index)
{
    if (endpoint[index].isFtp)
        return m_connection[index] && m_connection[index]->folderExists(endpoint[index].path) ? true
                                                                                               : failFtp(index);
    return LocalFolder::isFolder(localFolder(index)) ? true
                                                     : fail("the folder " + endpoint[index].path + " cannot be entered");
}

std::optional<std::vector<TransferEntry>> TransferSteps::EnumerateFolder(int index)
{
    if (!endpoint[index].isFtp) {
        auto entries = LocalFolder::list(localFolder(index));
        if (!entries) {
            fail("the folder " + endpoint[index].path + " cannot be entered");
            return entries;
        }
        for (TransferEntry& entry : *entries)
            markLinkOut(index, entry);
        return entries;
    }
    const auto kept = m_listings[index].find(endpoint[index].path);
    if (kept != m_listings[index].end())
        return kept->second;
    // A controller that failed a listing would fail it again, at the same cost, for every file that asks.
    const auto failed = m_failedListings[index].find(endpoint[index].path);
    if (failed != m_failedListings[index].end()) {
        fail(failed->second);
        return std::nullopt;
    }
    const auto listing = m_connection[index] ? m_connection[index]->list(endpoint[index].path) : std::nullopt;
    if (!listing) {
        failFtp(index);
        m_failedListings[index][endpoint[index].path] = m_lastError;
        return std::nullopt;
    }
    std::vector<std::string> unplain;
    m_listings[index][endpoint[index].path] = RemoteListing::entriesOf(*listing, &unplain);
    for (std::string& name : unplain)
        unplainNames.emplace_back(endpoint[index].path, std::move(name));
    return m_listings[index][endpoint[index].path];
}

void TransferSteps::noteDelivered(int to, TransferEntry entry)
{
    const auto kept = m_listings[to].find(endpoint[to].path);
    if (kept == m_listings[to].end())
        return;
    std::vector<TransferEntry>& entries = kept->second;
    std::erase_if(entries, [&](const TransferEntry& listed) { return platform::NameCase::equal(listed.name, entry.name); });
    entries.push_back(std::move(entry));
}

TransferSteps::Lookup TransferSteps::FindEntry(int index, const std::string& name, TransferEntry& entry)
{
    if (!endpoint[index].isFtp) {
        if (!LocalFolder::isFolder(localFolder(index))) {
            fail("the folder " + endpoint[index].path + " cannot be entered");
            return Lookup::Unavailable;
        }
        const auto found = LocalFolder::find(localFolder(index), name);
        if (!found)
            return Lookup::NotFound;
        entry = *found;
        markLinkOut(index, entry);
        return Lookup::Found;
    }
    // A listing that failed says nothing of the entry: taking it for missing would replace it unasked.
    const auto entries = EnumerateFolder(index);
    if (!entries)
        return Lookup::Unavailable;
    for (const TransferEntry& listed : *entries) {
        if (platform::NameCase::equal(listed.name, name)) {
            entry = listed;
            return Lookup::Found;
        }
    }
    return Lookup::NotFound;
}

FtpConnection::Arrival TransferSteps::FetchToTemp(int from, const TransferEntry& source)
{
    using Arrival = FtpConnection::Arrival;
    const std::string& name = source.name;
    if (endpoint[from].isFtp) {
        const Arrival arrival = m_connection[from] ? m_connection[from]->download(endpoint[from].path, name,
                                                                                  transferFile(), source.listedBytes())
                                                   : Arrival::failed;
        if (arrival == Arrival::failed)
            failFtp(from);
        return arrival;
    }
    const auto sourceFile = localFile(from, name);
    if (!sourceFile)
        return Arrival::failed;
    std::error_code error;
    std::filesystem::copy_file(*sourceFile, transferFile(), std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        fail(name + " cannot be read: " + error.message());
        return Arrival::failed;
    }
    return Arrival::whole;
}

void TransferSteps::StampTemp(const TransferEntry& source, int from)
{
    if (!endpoint[from].isFtp) {
        const auto sourceFile = localFile(from, source.name);
        if (const auto time = sourceFile ? modificationTimeOf(*sourceFile) : std::nullopt)
            setModificationTime(transferFile(), *time);
        return;
    }
    std::tm local{};
    local.tm_year = source.time.year - 1900;
    local.tm_mon = source.time.month - 1;
    local.tm_mday = source.time.day;
    local.tm_hour = source.time.hour;
    local.tm_min = source.time.minute;
    local.tm_sec = source.time.second;
    local.tm_isdst = -1;
    const std::time_t utc = std::mktime(&local);
    if (utc != static_cast<std::time_t>(-1))
        setModificationTime(transferFile(), {utc, 0});
}

bool TransferSteps::Deliver(int to, const TransferEntry& source, int from)
{
    if (!endpoint[to].isFtp)
        return deliverLocally(to, source.name);
    const auto sourceFile = localFile(from, source.name);
    if (!sourceFile)
        return false;
    if (!m_connection[to] || !m_connection[to]->upload(*sourceFile, endpoint[to].path, source.name))
        return failFtp(to);
    noteDelivered(to, source);
    return true;
}

// Written beside the target and renamed over it, so that a failure keeps the old file; the delivered file
// takes the transfer file's time. An existing file of the name in another letter case is the one replaced.
bool TransferSteps::deliverLocally(int to, const std::string& name)
{
    if (!FolderPath::isPlainName(name))
        return fail("\"" + name + "\" is no plain file name");
    if (!LocalFolder::isFolder(localFolder(to)))
        return fail("the folder " + endpoint[to].path + " cannot be entered");
    const auto existing = LocalFolder::find(localFolder(to), name);
    const auto target = localFile(to, existing ? existing->name : name);
    if (!target)
        return false;
    std::error_code error;
    if (std::filesystem::file_size(transferFile(), error) > FtpConnection::maxFileBytes || error)
        return fail(name + " is too large to deliver");
    const auto bytes = platform::readWholeFile(transferFile());
    std::string reason;
    if (!bytes || !platform::SafeSave::write(*target, *bytes, &reason))
        return fail(name + " cannot be written: " + reason);
    if (const auto time = modificationTimeOf(transferFile()))
        setModificationTime(*target, *time);
    return true;
}

bool TransferSteps::MakeFolder(int to, const std::string& name)
{
    if (endpoint[to].isFtp) {
        if (!m_connection[to] || !m_connection[to]->makeFolder(endpoint[to].path, name))
            return false;
        TransferEntry folder;
        folder.name = name;
        folder.kind = TransferEntry::Kind::folder;
        noteDelivered(to, folder);
        return true;
    }
    const auto folder = localFile(to, name);
    std::error_code error;
    return folder && std::filesystem::create_directory(*folder, error);
}

} // namespace torvoftp
