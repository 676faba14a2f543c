// The shell list's part in drag and drop: what a drag out of it carries, and what a drop onto it writes. Every
// name a drop brings is joined inside the target folder or refused; a dropped file reaches the disk through a
// safe save in the target folder, opened once without following a link, so that a drop that breaks off leaves
// the file that was there and a folder swapped for a link meanwhile leads nothing elsewhere. What a local drop
// refuses (a link, a pipe, a device, a file it cannot read) it names when it is done.

#include "Components/Transfer/TorvoFTP/CShellList.h"

#include "Components/Transfer/TorvoFTP/CCopySyncCommand.h"
#include "Components/Transfer/TorvoFTP/ControllerFilesMimeData.h"
#include "Components/Transfer/TorvoFTP/LocalFolder.h"
#include "Components/Transfer/TorvoFTP/RemoteListing.h"
#include "Components/Transfer/TorvoFTP/RobotLogin.h"
#include "Components/Transfer/TorvoFTP/TransferFile.h"

#include "Platform/Files/NameCase.h"
#include "Platform/Files/OpenedFolder.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Ui/PromptService.h"
#include "Platform/Ui/WaitCursor.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/ControllerAccess/Endpoint.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace torvoftp {

using kvshared::FolderPath;

namespace {

std::vector<std::filesystem::path> localPathsOf(const QMimeData& data)
{
    std::vector<std::filesystem::path> paths;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            return {};
        std::string path = url.toLocalFile().toStdString();
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        paths.emplace_back(path);
    }
    return paths;
}

std::string dragText(const char* source)
{
    return QorLanguage::ModuleLanguage::Text("TorvoFTP", source);
}

// The heading and a line for each refusal; nothing when there is none.
std::string refusalLines(const char* heading, const std::vector<std::string>& refusals)
{
    if (refusals.empty())
        return {};
    std::string lines = dragText(heading);
    for (const std::string& refusal : refusals)
        lines += "\n" + refusal;
    return lines;
}

void tellOfDrag(const std::string& message)
{
    platform::PromptService::current().messageBox(message, dragText("Drag and drop"), MB_OK | MB_ICONWARNING);
}

bool copyLocalEntry(const platform::OpenedFolder& from, const platform::OpenedFolder& to, const std::string& name,
                    const std::string& shown, int depth, std::vector<std::string>& refusals);

// Merged into a folder of the name that is there already; everything below is copied but links, pipes and
// devices, which are named.
bool copyLocalFolder(const platform::OpenedFolder& from, const platform::OpenedFolder& to, const std::string& name,
                     const std::string& shown, int depth, std::vector<std::string>& refusals)
{
    to.makeFolder(name);
    const std::optional<platform::OpenedFolder> source = from.below(name);
    const std::optional<platform::OpenedFolder> target = to.below(name);
    const auto entries = source ? source->entries() : std::nullopt;
    if (!target || !entries) {
        refusals.push_back(shown + name + ": " + dragText("The folder could not be copied."));
        return false;
    }
    bool done = true;
    for (const platform::OpenedFolder::Entry& entry : *entries)
        done = copyLocalEntry(*source, *target, entry.name, shown + name + "/", depth + 1, refusals) && done;
    return done;
}

// Entry name of from, a file or a folder with everything below it, into to, each read and written on the
// opened folders; its time is kept.
bool copyLocalEntry(const platform::OpenedFolder& from, const platform::OpenedFolder& to, const std::string& name,
                    const std::string& shown, int depth, std::vector<std::string>& refusals)
{
    const platform::OpenedFolder::Entry entry = from.entry(name);
    std::string reason;
    if (entry.kind == platform::OpenedFolder::Kind::folder && depth <= CCopySyncCommand::maxFolderDepth)
        return copyLocalFolder(from, to, name, shown, depth, refusals);
    if (entry.kind == platform::OpenedFolder::Kind::file) {
        const std::optional<std::string> bytes = from.readFile(name, FtpConnection::maxFileBytes, reason);
        if (bytes && to.replaceFile(name, *bytes, entry.status.st_mtim, reason))
            return true;
    } else if (entry.kind == platform::OpenedFolder::Kind::folder)
        reason = dragText("The folder is nested too deep.");
    else if (entry.kind == platform::OpenedFolder::Kind::missing)
        reason = dragText("The file was not found.");
    else
        reason = LocalFolder::refusalOf(entry);
    refusals.push_back(shown + name + ": " + reason);
    return false;
}

bool sameEntry(const platform::OpenedFolder::Entry& left, const platform::OpenedFolder::Entry& right)
{
    return left.kind != platform::OpenedFolder::Kind::missing && left.kind == right.kind &&
           left.status.st_dev == right.status.st_dev && left.status.st_ino == right.status.st_ino;
}

} // namespace

QMimeData* CShellList::DragData()
{
    const std::vector<std::string> names = selectedNames();
    if (names.empty())
        return nullptr;
    if (!isRemote()) {
        QList<QUrl> urls;
        for (const std::string& name : names)
            urls.append(QUrl::fromLocalFile(QString::fromStdString(m_strWorkingPath + name)));
        auto* data = new QMimeData;
        data->setUrls(urls);
        return data;
    }
    if (!ensureConnected())
        return nullptr;
    const std::optional<std::string> listing = m_connection->list(m_strWorkingPath);
    if (!listing)
        return nullptr;
    std::vector<TransferEntry> entries;
    for (const TransferEntry& entry : RemoteListing::entriesOf(*listing))
        if (std::find(names.begin(), names.end(), entry.name) != names.end())
            entries.push_back(entry);
    const kvshared::ControllerLogin login = RobotLogin::forAddress(m_strFtpServer);
    if (login.withheld)
        return nullptr;
    const std::filesystem::path copies = m_dragCopies.createFolder() ? m_dragCopies.path() : std::filesystem::path();
    auto data = std::make_unique<ControllerFilesMimeData>(
        ControllerFilesMimeData::Login{m_strFtpServer, login.port, m_hostUserName.value_or(login.user),
                                       m_hostPassword.value_or(login.password)},
        m_strWorkingPath, std::move(entries), copies);
    return data->copyForFileManagers() ? data.release() : nullptr;
}

// The copies stay until the next drag: a file manager may still be copying them, and a user whose drag went
// nowhere may take them from there.
void CShellList::DragEnded(const QMimeData& data, bool dropped) const
{
    const auto* fromController = dynamic_cast<const ControllerFilesMimeData*>(&data);
    if (!fromController)
        return;
    const std::vector<std::string>& refusals = fromController->refusals();
    if (!dropped && !fromController->filesAsked() && fromController->hasCopies()) {
        const std::string notCopied = refusalLines("These files were not copied:", refusals);
        return tellOfDrag(dragText("The files were copied from the controller, but the drag ended without a drop: "
                                   "none was delivered. Until the next drag, the copies are kept in:") +
                          "\n" + m_dragCopies.path().string() + (notCopied.empty() ? "" : "\n\n" + notCopied));
    }
    // A program of its own asks for the copies only once it has the drop, after the drag has ended here: every
    // drop hears what was left out, but for one that took the contents in place of the copies.
    const bool tookContentsOnly = fromController->contentsAsked() && !fromController->copiesAsked();
    if ((dropped || fromController->copiesAsked()) && !tookContentsOnly && !refusals.empty())
        tellOfDrag(refusalLines("These files were not dropped:", refusals));
}

bool CShellList::CanDrop(const QMimeData& data) const
{
    if (data.hasFormat(ControllerFilesMimeData::descriptorFormat))
        return true;
    return data.hasUrls() && !localPathsOf(data).empty();
}

Qt::DropAction CShellList::Drop(const QMimeData& data, bool copy, int row)
{
    if (!CanDrop(data))
        return Qt::IgnoreAction;
    std::string destination = m_strWorkingPath;
    if (row >= 0 && static_cast<std::size_t>(row) < m_rows.size() && m_rows[row].isFolder())
        destination += m_rows[row].name + "/";
    platform::WaitCursor wait;
    bool done = false;
    std::vector<std::string> refusals;
    if (data.hasFormat(ControllerFilesMimeData::descriptorFormat))
        done = dropDescriptors(data, destination, refusals);
    else if (isRemote())
        done = uploadPaths(localPathsOf(data), destination, refusals);
    else
        done = dropLocalPaths(localPathsOf(data), destination, copy, refusals);
    Refresh();
    if (!refusals.empty())
        tellOfDrag(refusalLines("These files were not dropped:", refusals));
    if (!done)
        return Qt::IgnoreAction;
    // A file manager deletes what was moved: only a local move is one.
    return !isRemote() && !copy && !data.hasFormat(ControllerFilesMimeData::descriptorFormat) ? Qt::MoveAction
                                                                                               : Qt::CopyAction;
}

bool CShellList::ensureConnected()
{
    return m_connection || ConnectServer();
}

bool CShellList::remoteHas(const std::string& folder, const std::string& name)
{
    const std::optional<std::string> listing = m_connection->list(folder);
    if (!listing)
        return false;
    const std::vector<TransferEntry> entries = RemoteListing::entriesOf(*listing);
    return std::any_of(entries.begin(), entries.end(),
                       [&name](const TransferEntry& entry) { return platform::NameCase::equal(entry.name, name); });
}

bool CShellList::askOverwrite(const std::string& what) const
{
    return platform::PromptService::current().messageBox("Do you want to overwrite " + what, "Overwrite ",
                                                         MB_ICONQUESTION | MB_YESNOCANCEL) == IDYES;
}

// Files and folders of this computer into a local folder, moved or copied; a file of the same name is replaced
// only when the user says so. A move is a copy, then the removal of what was dragged once all of it arrived.
bool CShellList::dropLocalPaths(const std::vector<std::filesystem::path>& paths, const std::string& destination,
                                bool copy, std::vector<std::string>& refusals)
{
    std::string reason;
    const std::optional<platform::OpenedFolder> target = LocalFolder::openUnlinked(destination, reason);
    if (!target) {
        refusals.push_back(reason);
        return false;
    }
    bool done = true;
    for (const std::filesystem::path& source : paths) {
        const std::string name = source.filename().string();
        const std::optional<platform::OpenedFolder> from = platform::OpenedFolder::open(source.parent_path());
        if (!from || !FolderPath::isPlainName(name)) {
            refusals.push_back(source.string() + ": " + dragText("The file was not found."));
            done = false;
            continue;
        }
        const platform::OpenedFolder::Entry present = target->entry(name);
        if (sameEntry(present, from->entry(name)))
            continue;
        // A folder copied into itself would copy its own copy, level by level.
        if (FolderPath::NormalizeFolderPath(source.string()) == FolderPath::NormalizeFolderPath(destination) ||
            platform::PathInside(destination, source.string())) {
            refusals.push_back(source.string() + ": " + dragText("A folder cannot be dropped into itself."));
            done = false;
            continue;
        }
        if (present.kind != platform::OpenedFolder::Kind::missing && !askOverwrite(destination + name))
            continue;
        const std::string shown = FolderPath::NormalizeFolderPath(source.parent_path().string());
        if (!copyLocalEntry(*from, *target, name, shown, 1, refusals)) {
            done = false;
            continue;
        }
        std::error_code error;
        if (!copy)
            std::filesystem::remove_all(source, error);
        done = done && !error;
    }
    return done;
}

// Local files and folder trees onto the controller, each file read on its folder as opened, never through a link:
// a link, a pipe or a device is left out and named, as are hidden entries below a folder, without a word, as a
// folder upload always left them. A failed upload, or a dropped file that is gone, ends the drop: the user sees at
// once that the controller stopped taking files.
bool CShellList::uploadPaths(const std::vector<std::filesystem::path>& paths, const std::string& destination,
                             std::vector<std::string>& refusals)
{
    if (!ensureConnected())
        return false;
    bool done = true;
    for (const std::filesystem::path& source : paths) {
        const std::string name = source.filename().string();
        const std::string shown = FolderPath::NormalizeFolderPath(source.parent_path().string());
        const std::optional<platform::OpenedFolder> from = platform::OpenedFolder::open(source.parent_path());
        const platform::OpenedFolder::Entry entry =
            from && FolderPath::isPlainName(name) ? from->entry(name) : platform::OpenedFolder::Entry();
        if (entry.kind == platform::OpenedFolder::Kind::missing) {
            refusals.push_back(shown + name + ": " + dragText("The file was not found."));
            return false;
        }
        if (entry.kind == platform::OpenedFolder::Kind::folder) {
            done = uploadFolder(name, *from, shown, destination, true, refusals) && done;
            continue;
        }
        if (entry.kind == platform::OpenedFolder::Kind::file && remoteHas(destination, name) && !askOverwrite(name))
            continue;
        const UploadResult result = uploadFile(*from, entry, shown, destination, refusals);
        if (result == UploadResult::failed)
            return false;
        done = done && result == UploadResult::sent;
    }
    return done;
}

CShellList::UploadResult CShellList::uploadFile(const platform::OpenedFolder& folder,
                                                const platform::OpenedFolder::Entry& entry, const std::string& shown,
                                                const std::string& remoteFolder, std::vector<std::string>& refusals)
{
    std::string reason;
    const std::optional<std::string> bytes = entry.kind == platform::OpenedFolder::Kind::file
                                                 ? folder.readFile(entry.name, FtpConnection::maxFileBytes, reason)
                                                 : std::nullopt;
    if (!bytes) {
        refusals.push_back(shown + entry.name + ": " +
                           (entry.kind == platform::OpenedFolder::Kind::file ? reason : LocalFolder::refusalOf(entry)));
        return UploadResult::refused;
    }
    return uploadBytes(remoteFolder, entry.name, *bytes) ? UploadResult::sent : UploadResult::failed;
}

// One question decides for a folder that is there already and all that lies below it.
bool CShellList::uploadFolder(const std::string& name, const platform::OpenedFolder& localParent,
                              const std::string& shown, const std::string& remoteParent, bool askWhenPresent,
                              std::vector<std::string>& refusals)
{
    const std::string parent = FolderPath::NormalizeFolderPath(remoteParent);
    if (remoteHas(parent, name)) {
        if (askWhenPresent && !askOverwrite(name))
            return true;
    } else if (!m_connection->makeFolder(parent, name))
        return false;
    const std::string remoteFolder = FolderPath::NormalizeFolderPath(parent + name);
    const std::optional<platform::OpenedFolder> local = localParent.below(name);
    auto entries = local ? local->entries() : std::nullopt;
    if (!entries) {
        refusals.push_back(shown + name + ": " + dragText("The folder could not be read."));
        return false;
    }
    std::sort(entries->begin(), entries->end(),
              [](const auto& left, const auto& right) { return platform::NameCase::less(left.name, right.name); });
    bool done = true;
    for (const platform::OpenedFolder::Entry& entry : *entries) {
        if (entry.name.starts_with("."))
            continue;
        if (entry.kind == platform::OpenedFolder::Kind::folder)
            done = uploadFolder(entry.name, *local, shown + name + "/", remoteFolder, false, refusals) && done;
        else
            done = uploadFile(*local, entry, shown + name + "/", remoteFolder, refusals) == UploadResult::sent && done;
    }
    return done;
}

// Files another list dragged out of a controller. The contents are read when the drop asks for them; an entry
// whose fields or contents cannot be trusted fails alone, and the others go on.
bool CShellList::dropDescriptors(const QMimeData& data, const std::string& destination,
                                 std::vector<std::string>& refusals)
{
    const auto descriptors = ControllerFilesMimeData::descriptorsOf(data);
    if (!descriptors || (isRemote() && !ensureConnected()))
        return false;
    std::string reason;
    const std::optional<platform::OpenedFolder> local =
        isRemote() ? std::nullopt : LocalFolder::openUnlinked(destination, reason);
    if (!isRemote() && !local) {
        refusals.push_back(reason);
        return false;
    }
    const auto* fromController = dynamic_cast<const ControllerFilesMimeData*>(&data);
    bool done = true;
    for (std::size_t index = 0; index < descriptors->size(); ++index) {
        const ControllerFilesMimeData::Descriptor& entry = (*descriptors)[index];
        std::filesystem::path target;
        if (!entry || !FolderPath::joinInside(destination, entry->name, target)) {
            done = false;
            continue;
        }
        if (entry->isFolder()) {
            if (isRemote() ? !remoteHas(destination, entry->name) && !m_connection->makeFolder(destination, entry->name)
                           : !local->makeFolder(entry->name) &&
                                 local->entry(entry->name).kind != platform::OpenedFolder::Kind::folder)
                done = false;
            continue;
        }
        const platform::OpenedFolder::Entry onDisk =
            local ? local->entry(entry->name) : platform::OpenedFolder::Entry();
        // Nothing is asked of a file that will not be written.
        if (onDisk.kind == platform::OpenedFolder::Kind::link || onDisk.kind == platform::OpenedFolder::Kind::other) {
            refusals.push_back(destination + entry->name + ": " + LocalFolder::refusalOf(onDisk));
            done = false;
            continue;
        }
        const bool present =
            isRemote() ? remoteHas(destination, entry->name) : onDisk.kind != platform::OpenedFolder::Kind::missing;
        if (present && !askOverwrite(isRemote() ? entry->name : target.string()))
            continue;
        const QString format = ControllerFilesMimeData::contentsFormat(index);
        std::optional<std::string> bytes;
        if (fromController)
            bytes = fromController->fetch(index);
        else if (data.hasFormat(format))
            bytes = data.data(format).toStdString();
        if (!bytes || bytes->size() > FtpConnection::maxFileBytes)
            done = false;
        else if (local && !local->replaceFile(entry->name, *bytes, {0, UTIME_NOW}, reason)) {
            refusals.push_back(destination + entry->name + ": " + reason);
            done = false;
        } else if (!local && !uploadBytes(destination, entry->name, *bytes))
            done = false;
    }
    return done;
}

// What is sent is the bytes as they were read.
bool CShellList::uploadBytes(const std::string& destination, const std::string& name, const std::string& bytes)
{
    TransferFile file;
    return file.create() && platform::SafeSave::write(file.path(), bytes) &&
           m_connection->upload(file.path(), destination, name);
}

} // namespace torvoftp
