#include "Components/Transfer/TorvoFTP/TransferSteps.h"

#include "Components/Transfer/TorvoFTP/LocalFolder.h"
#include "Components/Transfer/TorvoFTP/RemoteListing.h"
#include "Components/Transfer/TorvoFTP/RobotLogin.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/WholeFile.h"

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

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

bool writeTransferFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    return !stream.fail();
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

// An empty path names no folder (normalised, it would name the root folder). Every local step starts from the
// folder opened as the operation began and enters the folders below it one name at a time, never through a
// link: a folder that is swapped for a link meanwhile leads the steps nowhere else.
std::optional<platform::OpenedFolder> TransferSteps::localFolder(int index) const
{
    if (endpoint[index].path.empty() || !m_openedStart[index])
        return std::nullopt;
    const std::string folder = FolderPath::NormalizeFolderPath(endpoint[index].path);
    const std::string start = m_startFolder[index].string();
    if (folder == start)
        return m_openedStart[index]->below({});
    const std::optional<std::string> below = platform::PathInside(folder, start);
    return below ? m_openedStart[index]->below(*below) : std::nullopt;
}

bool TransferSteps::IsLinkToFolder(int index, const std::string& name) const
{
    const std::optional<platform::OpenedFolder> folder = localFolder(index);
    struct stat target {};
    return folder && folder->entry(name).kind == platform::OpenedFolder::Kind::link &&
           ::fstatat(folder->descriptor(), name.c_str(), &target, 0) == 0 && S_ISDIR(target.st_mode);
}

std::optional<platform::OpenedFolder> TransferSteps::enterLocalFolder(int index)
{
    std::optional<platform::OpenedFolder> folder = localFolder(index);
    if (folder)
        return folder;
    fail(!m_openedStart[index] && !m_startRefusal[index].empty()
             ? m_startRefusal[index]
             : "the folder " + endpoint[index].path + " cannot be entered");
    return folder;
}

// The caller's path may lead through links of its own (a home folder that is one); only the folder it checked is
// taken, whatever swapped in on the way since.
bool TransferSteps::openStartFolder(int index)
{
    if (endpoint[index].path.empty())
        return true;
    m_startFolder[index] = FolderPath::NormalizeFolderPath(endpoint[index].path);
    m_openedStart[index] = LocalFolder::openUnlinked(m_startFolder[index], m_startRefusal[index]);
    if (!checkedFolder)
        return true;
    if (!m_openedStart[index])
        return false;
    if (checkedFolder->path == m_startFolder[index].string() &&
        m_openedStart[index]->identity() == checkedFolder->identity)
        return true;
    m_openedStart[index].reset();
    m_startRefusal[index] = "the folder " + m_startFolder[index].string() +
                            " is no longer the one checked: a folder on its way was replaced, by a link perhaps; "
                            "nothing is read or written through it";
    return false;
}

bool TransferSteps::openStartFolders()
{
    for (int index = 0; index < 2; ++index) {
        if (!endpoint[index].isFtp && !openStartFolder(index))
            return fail(m_startRefusal[index]);
    }
    return true;
}

bool TransferSteps::Connect(FtpConnection::Limits limits)
{
    if (endpoint[0].isFtp && endpoint[1].isFtp)
        return fail("a transfer between two FTP servers is not supported");
    // A local folder that is no longer the one the caller checked ends the operation before anything, a login
    // least of all, goes to a controller; it is opened again once the controllers answer, as a swap may fall
    // while they connect.
    if (!openStartFolders())
        return false;
    for (int index = 0; index < 2; ++index) {
        if (!endpoint[index].isFtp)
            continue;
        const kvshared::ControllerLogin login = RobotLogin::forAddress(endpoint[index].server);
        if (login.withheld)
            return fail("the login kept for the robot at " + endpoint[index].server +
                        " was not confirmed for its controller, so nothing was sent to it");
        m_connection[index] = std::make_unique<FtpConnection>(endpoint[index].server, login.port, login.user,
                                                              login.password, limits);
        m_connection[index]->setCancelCheck(cancelled);
        if (!m_connection[index]->open())
            return failFtp(index);
    }
    if (!openStartFolders())
        return false;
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
        m_openedStart[index].reset();
        m_startRefusal[index].clear();
    }
    m_transferFile.remove();
}

bool TransferSteps::EnterEndpointFolder(int index)
{
    if (endpoint[index].isFtp)
        return m_connection[index] && m_connection[index]->folderExists(endpoint[index].path) ? true
                                                                                               : failFtp(index);
    return enterLocalFolder(index).has_value();
}

std::optional<std::vector<TransferEntry>> TransferSteps::EnumerateFolder(int index)
{
    if (!endpoint[index].isFtp) {
        const auto folder = enterLocalFolder(index);
        auto entries = folder ? LocalFolder::list(*folder) : std::nullopt;
        if (folder && !entries)
            fail("the folder " + endpoint[index].path + " cannot be read");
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
        const auto folder = enterLocalFolder(index);
        if (!folder)
            return Lookup::Unavailable;
        const auto found = LocalFolder::find(*folder, name);
        if (!found)
            return Lookup::NotFound;
        // Neither the source nor the destination of a step: the user hears of it rather than finding it passed over.
        const platform::OpenedFolder::Entry onDisk = folder->entry(found->name);
        if (onDisk.kind == platform::OpenedFolder::Kind::link || onDisk.kind == platform::OpenedFolder::Kind::other) {
            fail(LocalFolder::refusalOf(onDisk));
            return Lookup::Unavailable;
        }
        entry = *found;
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
    const auto folder = enterLocalFolder(from);
    if (!folder)
        return Arrival::failed;
    std::string reason;
    const std::optional<std::string> bytes = folder->readFile(name, FtpConnection::maxFileBytes, reason);
    if (!bytes || !writeTransferFile(transferFile(), *bytes)) {
        fail(bytes ? "the transfer file cannot be written" : reason);
        return Arrival::failed;
    }
    return Arrival::whole;
}

void TransferSteps::StampTemp(const TransferEntry& source, int from)
{
    if (!endpoint[from].isFtp) {
        const auto folder = localFolder(from);
        const auto found = folder ? folder->entry(source.name) : platform::OpenedFolder::Entry();
        if (found.kind == platform::OpenedFolder::Kind::file)
            setModificationTime(transferFile(), found.status.st_mtim);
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
    // The local file was read once, into the transfer file: what is sent is what was read.
    if (!m_connection[to] || !m_connection[to]->upload(transferFile(), endpoint[to].path, source.name))
        return failFtp(to);
    noteDelivered(to, source);
    return true;
}

// Written beside the target and renamed over it, so that a failure keeps the old file; the delivered file
// takes the transfer file's time. An existing file of the name in another letter case is the one replaced. A
// cancel that comes while the file arrives still keeps the local file.
bool TransferSteps::deliverLocally(int to, const std::string& name)
{
    if (!FolderPath::isPlainName(name))
        return fail("\"" + name + "\" is no plain file name");
    const auto folder = enterLocalFolder(to);
    if (!folder)
        return false;
    const auto existing = LocalFolder::find(*folder, name);
    std::error_code error;
    if (std::filesystem::file_size(transferFile(), error) > FtpConnection::maxFileBytes || error)
        return fail(name + " is too large to deliver");
    const auto bytes = platform::readWholeFile(transferFile());
    const auto time = modificationTimeOf(transferFile());
    if (cancelled && cancelled())
        return fail("cancelled");
    if (!bytes || !time)
        return fail("the transfer file cannot be read");
    std::string reason;
    return folder->replaceFile(existing ? existing->name : name, *bytes, *time, reason) || fail(reason);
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
    const auto folder = enterLocalFolder(to);
    return folder && folder->makeFolder(name);
}

// The folder is entered as every local step enters it, and removed only while it is an empty folder there; rmdir
// removes nothing else, and no link.
void TransferSteps::RemoveEmptyFolder(int to, const std::string& name)
{
    if (endpoint[to].isFtp || !FolderPath::isPlainName(name))
        return;
    const auto folder = localFolder(to);
    const auto made = folder ? folder->below(name) : std::nullopt;
    const auto entries = made ? made->entries() : std::nullopt;
    if (entries && entries->empty())
        ::rmdir((std::filesystem::path(FolderPath::NormalizeFolderPath(endpoint[to].path)) / name).c_str());
}

} // namespace torvoftp
