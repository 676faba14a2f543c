/*
 * Offers the selected rows of a controller's list as drag data and supplies their contents when a
 * drop target asks. The constructor writes the entries as JSON, which descriptorsOf reads back on
 * the target's side, and retrieveData answers the other formats from fetch or from the copies.
 * copyForFileManagers has to run before the drag, because retrieveData names only copies that
 * already exist and makes none itself. A worker thread fills the copies, and the window's thread
 * stores them once that thread has ended. Reading calls share one lazily opened connection, which
 * is mutable because Qt asks for data through const methods.
 */
#include "Components/Transfer/TorvoFTP/ControllerFilesMimeData.h"

#include "Components/Transfer/TorvoFTP/CCopySyncCommand.h"
#include "Components/Transfer/TorvoFTP/RemoteListing.h"
#include "Components/Transfer/TorvoFTP/TransferFile.h"

#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"
#include "Shared/ControllerAccess/Endpoint.h"
#include "Shared/ControllerAccess/TransferProgress.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>

namespace torvoftp {

using kvshared::FolderPath;

namespace {

// The index of the entry follows the last dot: "...contents.2" names the third entry. retrieveData
// cuts this prefix off again to find the index.
constexpr const char* contentsPrefix = "application/x-kelvane-controller-file-contents.";
constexpr const char* uriListFormat = "text/uri-list";
// A list of a few hundred entries is a few kilobytes: a larger one comes from no list of ours.
constexpr qsizetype maxDescriptorBytes = 4 * 1024 * 1024;

// The keys are the ones descriptorOf asks for, so a key renamed on one side only makes the entries
// unusable for the target.
QJsonObject timeObject(const TransferEntry::Time& time)
{
    return {{"year", time.year},     {"month", time.month},   {"day", time.day},
            {"hour", time.hour},     {"minute", time.minute}, {"second", time.second}};
}

std::optional<int> field(const QJsonObject& object, const char* name, int lowest, int highest)
{
    const QJsonValue value = object.value(name);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined. The last comparison refuses fractions: 12.5 becomes 12 and differs.
    if (number < lowest || number > highest || number != static_cast<int>(number))
        return std::nullopt;
    return static_cast<int>(number);
}

ControllerFilesMimeData::Descriptor descriptorOf(const QJsonValue& value)
{
    // A value that is no object gives an empty one here, which then fails the type checks below.
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value("name");
    const QJsonValue size = object.value("size");
    const QJsonValue folder = object.value("folder");
    if (!name.isString() || !size.isDouble() || !folder.isBool() || !object.value("time").isObject())
        return std::nullopt;
    TransferEntry entry;
    entry.name = name.toString().toStdString();
    if (!FolderPath::isPlainName(entry.name))
        return std::nullopt;
    const double bytes = size.toDouble();
    // Bounded while still a double, so that the cast to an unsigned number below cannot meet a
    // negative or oversized value.
    if (bytes < 0 || bytes > static_cast<double>(FtpConnection::maxFileBytes))
        return std::nullopt;
    entry.size = static_cast<std::uint64_t>(bytes);
    entry.kind = folder.toBool() ? TransferEntry::Kind::folder : TransferEntry::Kind::file;
    const QJsonObject time = object.value("time").toObject();
    const auto year = field(time, "year", 0, 9999);
    // Each field is held to its own range and the date is not checked as a whole; 0 passes for
    // month and day.
    const auto month = field(time, "month", 0, 12);
    const auto day = field(time, "day", 0, 31);
    const auto hour = field(time, "hour", 0, 23);
    const auto minute = field(time, "minute", 0, 59);
    const auto second = field(time, "second", 0, 60);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    entry.time = {*year, *month, *day, *hour, *minute, *second};
    return entry;
}

std::string refusalText(const char* source)
{
    return QorLanguage::ModuleLanguage::Text("TorvoFTP", source);
}

std::string folderIn(const std::string& folder, const std::string& name)
{
    // "" and "A" give "A/", "/R" and "A" give "/R/A/". The slash at the end lets shownPath append
    // a name directly.
    return (folder.empty() || folder.back() == '/' ? folder : folder + "/") + name + "/";
}

} // namespace

QString ControllerFilesMimeData::contentsFormat(std::size_t index)
{
    return QString(contentsPrefix) + QString::number(index);
}

ControllerFilesMimeData::ControllerFilesMimeData(Login login, std::string folder, std::vector<TransferEntry> entries,
                                                 std::filesystem::path copiesFolder, FtpConnection::Limits limits)
    : m_login(std::move(login)), m_folder(std::move(folder)), m_entries(std::move(entries)),
      m_copiesFolder(std::move(copiesFolder)), m_limits(limits)
{
    QJsonArray list;
    // The list keeps the order of m_entries, because a target asks for the contents of an entry by
    // its position in this list.
    for (const TransferEntry& entry : m_entries)
        list.append(QJsonObject{{"name", QString::fromStdString(entry.name)},
                                {"size", static_cast<double>(entry.size)},
                                {"folder", entry.isFolder()},
                                {"time", timeObject(entry.time)}});
    // Stored in the base class, from which retrieveData takes it when asked for descriptorFormat.
    setData(descriptorFormat, QJsonDocument(list).toJson(QJsonDocument::Compact));
}

std::optional<std::vector<ControllerFilesMimeData::Descriptor>> ControllerFilesMimeData::descriptorsOf(
    const QMimeData& data)
{
    if (!data.hasFormat(descriptorFormat))
        return std::nullopt;
    const QByteArray bytes = data.data(descriptorFormat);
    // Checked before parsing, as the data may come from any drag source and the parser would build
    // the whole document in memory.
    if (bytes.size() > maxDescriptorBytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    std::vector<Descriptor> descriptors;
    // An unusable entry keeps its place as an empty descriptor. Leaving it out would shift the
    // later ones away from the index of their contents format.
    for (const QJsonValue& value : document.array())
        descriptors.push_back(descriptorOf(value));
    return descriptors;
}

// One connection serves every file of the drop; the list's own may be replaced by its refresh meanwhile. The
// copies for a file manager use it on their thread while the window's thread waits: what they read once it is
// open goes straight to it, keeping their cancel.
bool ControllerFilesMimeData::connect(const std::function<bool()>& cancelled) const
{
    const bool opened = m_connection != nullptr;
    if (!opened)
        m_connection = std::make_unique<FtpConnection>(m_login.server, m_login.port, m_login.user, m_login.password,
                                                       m_limits);
    // Set before open(), so that connecting can be cancelled too, and also on a connection already
    // open, where it replaces the check of an earlier use.
    m_connection->setCancelCheck(cancelled);
    if (!opened && !m_connection->open()) {
        // An unopened connection must not stay here: the next call takes any non-null connection
        // for an open one.
        m_connection.reset();
        return false;
    }
    return true;
}

std::optional<std::string> ControllerFilesMimeData::fetch(std::size_t index) const
{
    // The index comes from the text of a format name and may be any number, so it is checked
    // before it is used.
    if (index >= m_entries.size() || m_entries[index].isFolder())
        return std::nullopt;
    m_contentsAsked = true;
    // m_copies is empty until copyForFileManagers has run. A copy that can no longer be read is no
    // failure yet: the controller is asked instead.
    if (index < m_copies.size() && m_copies[index])
        if (auto copied = platform::readWholeFile(*m_copies[index]))
            return copied;
    std::string reason;
    // The empty function clears any cancel check, so this read is bounded by the connection's
    // limits alone. The reason for a failure is dropped, as the target only learns that there is
    // no data.
    return connect({}) ? readFromController(m_entries[index], reason) : std::nullopt;
}

// A file the controller gives no size for might be a part of itself: the drop leaves it out.
std::optional<std::string> ControllerFilesMimeData::readFromController(const TransferEntry& entry,
                                                                       std::string& reason) const
{
    // The download goes through a local file and is read back whole. The connection has to be open
    // already, which fetch and copies see to.
    TransferFile file;
    if (!file.create()) {
        reason = refusalText("No transfer file could be made.");
        return std::nullopt;
    }
    switch (m_connection->download(m_folder, entry.name, file.path(), entry.listedBytes())) {
    case FtpConnection::Arrival::whole:
        break;
    case FtpConnection::Arrival::ofUnknownLength:
        reason = refusalText("The controller gives no size for it.");
        return std::nullopt;
    case FtpConnection::Arrival::failed:
        reason = m_connection->lastError();
        return std::nullopt;
    }
    std::optional<std::string> contents = platform::readWholeFile(file.path());
    if (!contents)
        reason = refusalText("The transfer file could not be read.");
    return contents;
}

std::optional<std::filesystem::path> ControllerFilesMimeData::copyOf(std::size_t index) const
{
    const TransferEntry& entry = m_entries[index];
    std::filesystem::path copy;
    // Refused without asking the controller. An entry of unknown size goes on to the download,
    // even though its size field may be 0.
    if (entry.sizeKnown && entry.size == 0) {
        m_refusals.push_back(entry.name + ": " + refusalText("The file is empty on the controller."));
        return std::nullopt;
    }
    std::string reason;
    const std::optional<std::string> contents = readFromController(entry, reason);
    if (!contents) {
        m_refusals.push_back(entry.name + ": " + refusalText("The file could not be read from the controller.") +
                             " " + reason);
        return std::nullopt;
    }
    // joinInside fills copy and refuses a name that would not stay in the copies folder. It gives
    // no reason, so the refusal below adds one only where SafeSave wrote it.
    if (!FolderPath::joinInside(m_copiesFolder, entry.name, copy) ||
        !platform::SafeSave::write(copy, *contents, &reason)) {
        m_refusals.push_back(entry.name + ": " + refusalText("The file could not be copied for the drop.") +
                             (reason.empty() ? "" : " " + reason));
        return std::nullopt;
    }
    return copy;
}

// Built under a name of its own and renamed into place once whole, so that a failure leaves no part of the
// folder under its name.
std::optional<std::filesystem::path> ControllerFilesMimeData::copyOfFolder(std::size_t index) const
{
    const TransferEntry& entry = m_entries[index];
    std::filesystem::path copy;
    if (!FolderPath::joinInside(m_copiesFolder, entry.name, copy))
        return std::nullopt;
    // Placed beside the final name, so that the rename only changes a name within one folder and
    // moves no data. A folder "A" is built as ".A.partial".
    const std::filesystem::path building = m_copiesFolder / ("." + entry.name + ".partial");
    std::string reason;
    std::error_code error;
    const bool whole = copyTree(folderIn(m_folder, entry.name), building, 1, reason);
    if (whole)
        std::filesystem::rename(building, copy, error);
    if (!whole || error) {
        std::filesystem::remove_all(building, error);
        m_refusals.push_back(entry.name + ": " + (whole ? error.message() : reason));
        return std::nullopt;
    }
    return copy;
}

// Goes depth first and stops at the first failure, leaving what it has written so far;
// copyOfFolder deletes that.
bool ControllerFilesMimeData::copyTree(const std::string& folder, const std::filesystem::path& local, int depth,
                                       std::string& reason) const
{
    // The dragged folder counts as 1, so a folder at exactly maxFolderDepth is still copied and
    // one below it is refused. This also bounds the recursion.
    if (depth > CCopySyncCommand::maxFolderDepth) {
        reason = refusalText("The folder is nested too deep.");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directory(local, error);
    const std::optional<std::string> listing = m_connection->list(folder);
    if (error || !listing) {
        reason = error ? error.message() : refusalText("The folder could not be read from the controller.");
        return false;
    }
    for (const TransferEntry& entry : RemoteListing::entriesOf(*listing)) {
        std::filesystem::path target;
        // Following "." would copy the folder into itself again and again until the depth limit
        // failed the whole copy.
        if (entry.name == "." || entry.name == "..")
            continue;
        // A link is noted but does not fail the folder, so a folder can be copied and still have a
        // line in the refusals.
        if (entry.isSystem()) {
            m_refusals.push_back(shownPath(folder, entry.name) + ": " +
                                 refusalText("The entry is neither file nor folder (a link) and was left out."));
            continue;
        }
        if (!FolderPath::joinInside(local, entry.name, target)) {
            reason = entry.name + ": " + refusalText("The name is no plain file name.");
            return false;
        }
        if (entry.isFolder()) {
            // The reason of the innermost failure is passed up unchanged through all levels.
            if (!copyTree(folderIn(folder, entry.name), target, depth + 1, reason))
                return false;
        } else if (m_connection->download(folder, entry.name, target, entry.listedBytes()) !=
                   FtpConnection::Arrival::whole) {
            reason = entry.name + ": " + refusalText("The file could not be read from the controller.");
            return false;
        }
    }
    return true;
}

std::string ControllerFilesMimeData::shownPath(const std::string& folder, const std::string& name) const
{
    // With m_folder "/R", the folder "/R/A/B/" and the name "x" leave "/A/B/" after the cut and
    // give "A/B/x". A folder that does not start with m_folder is shown in full, without its
    // leading slashes.
    std::string below = folder.starts_with(m_folder) ? folder.substr(m_folder.size()) : folder;
    while (below.starts_with("/"))
        below.erase(0, 1);
    return below + name;
}

ControllerFilesMimeData::Copies ControllerFilesMimeData::copies(const std::atomic<bool>& cancelled) const
{
    // One slot for each entry, so that an index means the same in m_copies as in m_entries. Slots
    // not reached because of a cancel stay empty.
    Copies made(m_entries.size());
    // Every step of the copies asks the cancel, or a controller that trickles would hold them to the bound of its
    // transfer.
    if (!connect([&cancelled] { return cancelled.load(); }))
        m_refusals.push_back(refusalText("The controller could not be reached."));
    // connect leaves no connection behind when it fails, so the loop does not start then. The flag
    // is asked again before each entry.
    for (std::size_t index = 0; m_connection && index < m_entries.size() && !cancelled; ++index)
        made[index] = m_entries[index].isFolder() ? copyOfFolder(index) : copyOf(index);
    // The check refers to a flag on the stack of copiesOffTheWindowsThread, while the connection
    // lives on for fetch. Left in place, it would be called after the flag is gone.
    if (m_connection)
        m_connection->setCancelCheck(nullptr);
    return made;
}

std::optional<ControllerFilesMimeData::Copies> ControllerFilesMimeData::copiesOffTheWindowsThread() const
{
    // Declared before the future: should this method be left early, the future's destructor waits
    // for the thread, which still reads the flag.
    std::atomic<bool> cancelled = false;
    std::future<Copies> copying = std::async(std::launch::async, [this, &cancelled] { return copies(cancelled); });
    kvshared::TransferProgress progress(QObject::tr("Copying the files from the controller..."));
    do {
        // Asked on every pass, at most about 50 ms apart; m_cancelCheck is asked only when the
        // window reports no cancel. Once set, the flag is never taken back.
        const bool userCancelled = progress.cancelled();
        if (userCancelled || (m_cancelCheck && m_cancelCheck()))
            cancelled = true;
    } while (copying.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
    Copies made = copying.get();
    // A cancel noticed on the last pass counts even if every copy was finished by then, so
    // finished copies are deleted too. remove_all takes files and folders alike.
    if (!cancelled)
        return made;
    for (const std::optional<std::filesystem::path>& copy : made) {
        std::error_code ignored;
        if (copy)
            std::filesystem::remove_all(*copy, ignored);
    }
    return std::nullopt;
}

bool ControllerFilesMimeData::copyForFileManagers()
{
    // Having nothing to copy is success, as false stands for a cancel alone. m_copies stays empty
    // then, and formats offers no text/uri-list.
    if (m_copiesFolder.empty() || m_entries.empty())
        return true;
    std::optional<Copies> made = copiesOffTheWindowsThread();
    if (!made)
        return false;
    // Assigned only after the thread has ended, so m_copies needs no lock.
    m_copies = std::move(*made);
    return true;
}

bool ControllerFilesMimeData::hasCopies() const
{
    return std::any_of(m_copies.begin(), m_copies.end(), [](const auto& copy) { return copy.has_value(); });
}

QByteArray ControllerFilesMimeData::localCopyUris() const
{
    QByteArray uris;
    for (const std::optional<std::filesystem::path>& copy : m_copies)
        if (copy)
            uris += QUrl::fromLocalFile(QString::fromStdString(copy->string())).toEncoded() + "\r\n";
    return uris;
}

QStringList ControllerFilesMimeData::formats() const
{
    QStringList names{descriptorFormat};
    // Folders leave gaps in the numbering: a file, a folder and a file offer the contents formats
    // 0 and 2.
    for (std::size_t index = 0; index < m_entries.size(); ++index)
        if (!m_entries[index].isFolder())
            names.append(contentsFormat(index));
    // Offered also when no copy could be made: the file manager asks, gets none, and the list tells the user why.
    if (!m_copies.empty())
        names.append(uriListFormat);
    return names;
}

bool ControllerFilesMimeData::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QVariant ControllerFilesMimeData::retrieveData(const QString& mimeType, QVariant::Type type) const
{
    if (mimeType == uriListFormat) {
        // Noted even when there is no copy to name, because the refusals matter to the user most
        // then.
        m_copiesAsked = true;
        const QByteArray uris = localCopyUris();
        // An invalid variant tells the target that there is no data, where an empty array would be
        // an empty list.
        return uris.isEmpty() ? QVariant() : QVariant(uris);
    }
    if (!mimeType.startsWith(contentsPrefix))
        return QMimeData::retrieveData(mimeType, type);
    bool isNumber = false;
    // "...contents.12" gives 12. A rest that is empty or no number clears isNumber, and fetch is
    // not called.
    const qulonglong index = mimeType.mid(static_cast<int>(std::strlen(contentsPrefix))).toULongLong(&isNumber);
    const std::optional<std::string> contents = isNumber ? fetch(index) : std::nullopt;
    if (!contents)
        return {};
    // The length is passed along, so NUL bytes in a file do not cut its contents short.
    return QByteArray(contents->data(), static_cast<qsizetype>(contents->size()));
}

} // namespace torvoftp
