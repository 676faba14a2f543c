#include "Applications/Kelvane/modeldoc/transfer/CControllerTransfer.h"

#include "Applications/Kelvane/modeldoc/FactoryServers.h"
#include "Applications/Kelvane/modeldoc/FactoryStructure.h"
#include "Applications/Kelvane/modeldoc/IChangeLogger.h"
#include "Applications/Kelvane/modeldoc/transfer/FtpClientUpload.h"
#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComError.h"
#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Text/VisibleText.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/ControllerAccess/ControllerLoginDialog.h"
#include "Shared/ControllerAccess/InPlaceUpload.h"
#include "Shared/ControllerAccess/TransferProgress.h"

#include <QObject>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace kelvane {

namespace {

using TORVOPLANTREELib::IPlantree;

constexpr const char* downloadQuestion =
    "The file '%s' on the robot '%s' in station '%s' is newer than the local copy. Should the robot file be "
    "transfered before opening it locally?\n\n\tLocal File: %s\n\tRobot File: %s";
constexpr const char* uploadQuestion = "Should the file '%s' be automatically transfered to the robot '%s' in "
                                       "station '%s'?\n\n\tLocal File: %s\n\tRobot File: %s";
constexpr const char* unknownLengthQuestion =
    "The controller gives no size for the file '%s' on the robot '%s' in station '%s': whether the %s bytes that "
    "arrived are all of it is not known.%s\n\nShould the local copy be replaced with them all the same?";
constexpr const char* questionCaption = "File Transfer";
constexpr const char* uploadNotSent =
    "The program was saved on this computer only. The login was cancelled, so it was not sent to the robot's "
    "controller.";
constexpr const char* transferFailed = "Error while transferring file!";
constexpr const char* transferFailedCaption = "Transfer Error";
constexpr const char* transferAction = "Transfer file";
constexpr const char* transferWaiting = "Transferring the file with the robot's controller...";
constexpr const char* noController = "0.0.0.0";

int show(const std::string& text, const std::string& caption, UINT style)
{
    return platform::PromptService::current().messageBox(text, caption, style);
}

std::string robotFileOf(IPlantree& plantree, const std::string& path)
{
    BSTR robotFile;
    com::ComError::check(plantree.GetRobotFileFor(com::fromPath(path), &robotFile));
    return com::toPath(robotFile).string();
}

std::string addressIn(QORXMLLib::IQorXmlDocument& robotDocument)
{
    const std::string address = FactoryServers::NodeText(robotDocument, "Robot\\IpAddress");
    return address == noController ? std::string() : address;
}

std::string ipAddressIn(const std::string& robotFile)
{
    const com::ComPtr<QORXMLLib::IQorXmlDocument> document = FactoryServers::LoadXml(robotFile);
    return document ? addressIn(*document) : std::string();
}

std::string timeText(std::time_t time)
{
    std::tm fields{};
    char text[64];
    if (!localtime_r(&time, &fields) || std::strftime(text, sizeof text, "%d.%m.%Y  %H:%M:%S", &fields) == 0)
        return {};
    return text;
}

std::string kilobytes(const char* format, long long bytes)
{
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<int>(bytes / 1024));
    return text;
}

std::string localInformation(const struct stat& status)
{
    return kilobytes("  %ikB   ", status.st_size) + timeText(status.st_mtime);
}

// A controller may list its file without a size it knows: a guess would show the user another file's.
std::string robotInformation(std::optional<std::uint64_t> size, std::time_t time)
{
    const std::string sizeText =
        size ? kilobytes("%ikB   ", static_cast<long long>(std::min<std::uint64_t>(*size, INT32_MAX)))
             : "size unknown   ";
    return sizeText + timeText(time);
}

std::string folderOf(const std::string& robotPath)
{
    const std::size_t slash = robotPath.rfind('/');
    return slash == 0 ? "/" : robotPath.substr(0, slash);
}

constexpr const char* localFileKept = "The local file was left as it was.";

std::string localFileRefusal(const std::string& step, const std::string& reason)
{
    return "The local file could not be " + step + ": " + reason + ".";
}

bool hasParentStep(const std::string& robotPath)
{
    std::size_t start = 0;
    while (start <= robotPath.size()) {
        const std::size_t end = std::min(robotPath.find('/', start), robotPath.size());
        if (robotPath.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

bool CControllerTransfer::FindRobotOfFile(const std::string& path, std::string& station, std::string& robot) const
{
    try {
        const com::ComPtr<IPlantree> plantree = m_structure->Get();
        if (!plantree)
            return false;
        BSTR stationName;
        BSTR robotName;
        com::ComError::check(plantree->GetStationNameFor(com::fromPath(path), &stationName));
        com::ComError::check(plantree->GetRobotNameFor(com::fromPath(path), &robotName));
        station = stationName.toUtf8();
        robot = robotName.toUtf8();
        return true;
    } catch (const com::ComError&) {
        return false;
    }
}

std::string CControllerTransfer::GetRobotIpAddress(const std::string& path) const
{
    try {
        const com::ComPtr<IPlantree> plantree = m_structure->Get();
        const std::string robotFile = plantree ? robotFileOf(*plantree, path) : std::string();
        return robotFile.empty() ? std::string() : ipAddressIn(robotFile);
    } catch (const com::ComError&) {
        return {};
    }
}

std::string CControllerTransfer::GetRobotFilePath(const std::string& path) const
{
    try {
        const com::ComPtr<IPlantree> plantree = m_structure->Get();
        if (!plantree)
            return path;
        // The controller folder of the file's own robot folder: the names may lead to another robot of the same
        // names. The structure refuses a controller folder that a link leads out of the robot folder or the
        // factory, and a file counts as the controller's only while no link or ".." leads it out of that folder.
        BSTR controllerFolder;
        if (plantree->GetPathToRobotControllerFor(com::fromPath(path), &controllerFolder) != S_OK)
            return path;
        return platform::PathInsideAfterLinks(path, com::toPath(controllerFolder).string()).value_or(path);
    } catch (const com::ComError&) {
        return path;
    }
}

std::optional<CControllerTransfer::Robot> CControllerTransfer::ControllerRobotOf(const std::string& path) const
{
    std::optional<Robot> robot = RobotOfFile(path);
    if (!robot || robot->address.empty())
        return std::nullopt;
    robot->relativePath = GetRobotFilePath(path);
    // Only a file below the robot's controller folder is a copy of a file on its controller.
    if (robot->relativePath == path || robot->relativePath.empty())
        return std::nullopt;
    return robot;
}

// One answer of the structure names the robot's file; its names and address are read from the robot's and its
// station's own files, as the structure reads them.
std::optional<CControllerTransfer::Robot> CControllerTransfer::RobotOfFile(const std::string& path) const
{
    try {
        const com::ComPtr<IPlantree> plantree = m_structure->Get();
        const std::string robotFile = plantree ? robotFileOf(*plantree, path) : std::string();
        const com::ComPtr<QORXMLLib::IQorXmlDocument> robotDocument =
            robotFile.empty() ? nullptr : FactoryServers::LoadXml(robotFile);
        if (!robotDocument)
            return std::nullopt;
        Robot robot;
        robot.folder = std::filesystem::path(robotFile).parent_path().string();
        robot.robot = FactoryServers::NodeText(*robotDocument, "Robot\\Name");
        robot.address = addressIn(*robotDocument);
        const std::optional<std::filesystem::path> stationFile = platform::CaseInsensitiveLookup::find(
            std::filesystem::path(robot.folder).parent_path(), "Station.xml");
        const com::ComPtr<QORXMLLib::IQorXmlDocument> stationDocument =
            stationFile ? FactoryServers::LoadXml(stationFile->string()) : nullptr;
        robot.station = stationDocument ? FactoryServers::NodeText(*stationDocument, "Station\\Name") : std::string();
        return robot;
    } catch (const com::ComError&) {
        return std::nullopt;
    }
}

kvshared::ControllerLogin CControllerTransfer::LoginOf(const Robot& robot) const
{
    const com::ComPtr<IPlantree> plantree = m_structure->Get();
    return plantree ? kvshared::ControllerLogin::forRobotFolder(*plantree, robot.folder, robot.address)
                    : kvshared::ControllerLogin::forRobotFolder(robot.folder, robot.address, std::nullopt);
}

bool CControllerTransfer::Connect(Qor::FTP::CFtpClient& client, const Robot& robot) const
{
    const kvshared::ControllerLogin login = LoginOf(robot);
    return !login.withheld && client.Connect(robot.address, login.port) && client.Login(login.user, login.password);
}

CControllerTransfer::Connection CControllerTransfer::ConnectAsking(Qor::FTP::CFtpClient& client, const Robot& robot,
                                                                 kvshared::TransferProgress& progress) const
{
    kvshared::ControllerLogin login = LoginOf(robot);
    if (!login.withheld) {
        if (!client.Connect(robot.address, login.port))
            return Connection::failed;
        if (client.Login(login.user, login.password))
            return Connection::made;
    }
    // Asked once: the login the user gives is kept for the next transfer, and a second refusal ends this one as
    // any failure does. Some controllers hang up after a refusal, so the login goes over a new connection. A
    // progress window shown meanwhile would cover the question and take its keys. A kept login the user did not
    // let go to this controller was not sent: the user may give this controller's own.
    const std::string reason = login.withheld ? "The login kept for this robot was not sent to its controller."
                               : login.stored ? "The controller refused the login kept for it."
                                              : "The controller refused the default login; none is kept for it.";
    const std::string controller = robot.robot + " (" + robot.station + ") at " + robot.address;
    progress.pause();
    if (!kvshared::ControllerLoginDialog::ask(controller, reason, login))
        return Connection::loginCancelled;
    if (!client.Connect(robot.address, login.port) || !client.Login(login.user, login.password))
        return Connection::failed;
    kvshared::ControllerLogin::storeForRobotFolder(robot.folder, robot.address, login);
    return Connection::made;
}

std::optional<std::string> CControllerTransfer::RobotPathOf(Qor::FTP::CFtpClient& client, const Robot& robot)
{
    std::string robotPath = "/" + client.RetrieveToString("/system.dir") + "/" + robot.relativePath;
    std::replace(robotPath.begin(), robotPath.end(), '\\', '/');
    std::erase_if(robotPath, [](char c) { return c == '\r' || c == '\n'; });
    if (hasParentStep(robotPath))
        return std::nullopt;
    return robotPath;
}

// The names come from the factory's folders and files: they are shown with their control characters escaped.
std::string CControllerTransfer::Question(const char* format, const std::string& robotPath, const Robot& robot,
                                          const std::string& localInformation, const std::string& robotInformation)
{
    const std::string shown[] = {platform::VisibleText::of(robotPath), platform::VisibleText::of(robot.robot),
                                 platform::VisibleText::of(robot.station)};
    const auto formatted = [&](char* buffer, std::size_t size) {
        return std::snprintf(buffer, size, format, shown[0].c_str(), shown[1].c_str(), shown[2].c_str(),
                             localInformation.c_str(), robotInformation.c_str());
    };
    std::vector<char> text(static_cast<std::size_t>(formatted(nullptr, 0)) + 1);
    formatted(text.data(), text.size());
    return text.data();
}

void CControllerTransfer::LogTransfer(const std::string& path) const
{
    m_changeLog->Log(path, transferAction, "");
}

std::optional<CControllerTransfer::RobotFile> CControllerTransfer::ConnectToRobotFile(Qor::FTP::CFtpClient& client,
                                                                                     const std::string& path,
                                                                                     kvshared::TransferProgress& progress,
                                                                                     Connection& connection) const
{
    connection = Connection::failed;
    const std::optional<Robot> robot = ControllerRobotOf(path);
    if (!robot)
        return std::nullopt;
    connection = ConnectAsking(client, *robot, progress);
    if (connection != Connection::made)
        return std::nullopt;
    std::optional<std::string> robotPath = RobotPathOf(client, *robot);
    if (!robotPath)
        return std::nullopt;
    return RobotFile{*robot, std::move(*robotPath)};
}

std::function<bool()> CControllerTransfer::CancelCheck(kvshared::TransferProgress& progress) const
{
    if (m_cancelled)
        return m_cancelled;
    return [&progress] { return progress.cancelled(); };
}

std::string CControllerTransfer::DownloadOutcome(const Qor::FTP::CFtpClient& client)
{
    const std::string kept = localFileKept;
    if (!client.LastLocalFailure().empty())
        return localFileRefusal("written", client.LastLocalFailure()) + " " + kept;
    if (!client.LastShortfall().empty())
        return "The robot file was not taken: " + client.LastShortfall() + ". " + kept;
    return kept;
}

std::string CControllerTransfer::FailureText(const Qor::FTP::CFtpClient& client, const std::string& outcome)
{
    // The user who cancelled knows; the file stayed as it was.
    if (client.LastInterruption() == Qor::FTP::CFtpClient::Interruption::cancelled)
        return {};
    return std::string(transferFailed) + "\n\n" + outcome;
}

void CControllerTransfer::ShowFailure(const std::string& failure)
{
    if (!failure.empty())
        show(failure, transferFailedCaption, MB_OK | MB_ICONERROR);
}

std::string CControllerTransfer::StoreInPlace(Qor::FTP::CFtpClient& client, std::string_view bytes,
                                              const RobotFile& target, const std::string& name,
                                              std::function<bool()> cancelled) const
{
    using Outcome = kvshared::InPlaceUpload::Outcome;
    const std::string leftAsItWas = "The robot file '" + name + "' was left as it was.";
    FtpClientUpload upload(client, bytes, std::move(cancelled),
                           [this, &target](const std::string& leftOver) { RemoveLeftOver(target, leftOver); });
    const Outcome outcome = kvshared::InPlaceUpload(upload, bytes.size()).replace(name);
    // The controller's own words say why (no permission, a full disk, a program it runs).
    const std::string answered =
        upload.refusal().empty() ? "." : ": \"" + platform::VisibleText::of(upload.refusal()) + "\"";
    switch (outcome) {
    case Outcome::replaced:
        return {};
    case Outcome::notStored:
        return (upload.refusal().empty() ? "" : "The controller refused the new file" + answered + " ") + leftAsItWas;
    case Outcome::storedShort:
        return "The controller did not keep the whole new file. " + leftAsItWas;
    case Outcome::renameRefused:
        return "The controller refused to rename the new file" + answered + " " + leftAsItWas;
    case Outcome::notWrittenOver:
    case Outcome::writtenOverShort:
        return "The robot file '" + name + "' may be incomplete; the controller holds the whole new file as '" +
               kvshared::InPlaceUpload::arrivingNameOf(name) + "'.";
    case Outcome::oldAside:
        break;
    }
    return "The controller holds the old file as '" + kvshared::InPlaceUpload::oldNameOf(name) +
           "' and the new file as '" + kvshared::InPlaceUpload::arrivingNameOf(name) + "'.";
}

void CControllerTransfer::RemoveLeftOver(const RobotFile& target, const std::string& name) const
{
    Qor::FTP::CFtpClient client(m_timeOuts);
    if (Connect(client, target.robot) && client.ChangeDirectory(folderOf(target.path)))
        client.Delete(name);
}

// The file is reached from the factory root, which the user's setting names and whose own links are followed:
// below it, a link at any level may lead anywhere. A ".." in the path is taken by the system from where a link
// leads, so the path must name the file without one.
std::optional<platform::FileInOpenedFolder> CControllerTransfer::LocalFileOf(const std::string& path,
                                                                          std::string& refused)
{
    const std::string root = FactoryServers::Root();
    const bool hasSteps = std::ranges::any_of(std::filesystem::path(path), [](const std::filesystem::path& part) {
        return part == "." || part == "..";
    });
    const std::optional<std::string> below =
        root.empty() || hasSteps ? std::nullopt : platform::PathInside(path, root);
    return below ? platform::FileInOpenedFolder::open(root, *below, refused) : std::nullopt;
}

// By names alone: a file that a link swapped in for it leads elsewhere is still the controller's program, which
// is why it is refused. The structure names no controller folder that a link leads out of its robot's folder or
// the factory (a co-user who may write the robot's folder can make one so): every file of that robot's folder
// then counts as the controller's, so that the link on its way is refused and named, not followed into a folder
// that is not the robot's.
bool CControllerTransfer::IsInControllerFolder(const std::string& path) const
{
    try {
        const com::ComPtr<IPlantree> plantree = m_structure->Get();
        if (!plantree)
            return false;
        BSTR controllerFolder;
        const HRESULT found = plantree->GetPathToRobotControllerFor(com::fromPath(path), &controllerFolder);
        if (found == S_OK)
            return platform::PathInside(path, com::toPath(controllerFolder).string()).has_value();
        std::error_code unreadable;
        return found == E_FAIL && std::filesystem::is_regular_file(robotFileOf(*plantree, path), unreadable);
    } catch (const com::ComError&) {
        return false;
    }
}

std::string CControllerTransfer::ControllerFileRefusal(const std::string& path) const
{
    if (!IsInControllerFolder(path))
        return {};
    std::string refused;
    const std::optional<platform::FileInOpenedFolder> file = LocalFileOf(path, refused);
    if (file && file->status(refused))
        return {};
    return refused;
}

std::string CControllerTransfer::ControllerFolderRefusal(const std::string& path) const
{
    std::string refused;
    if (IsInControllerFolder(path))
        LocalFileOf(path, refused);
    return refused;
}

bool CControllerTransfer::WriteLocalFile(const std::string& path, std::string_view bytes, std::string& reason) const
{
    if (!IsInControllerFolder(path))
        return platform::SafeSave::write(path, bytes, &reason);
    reason.clear();
    const std::optional<platform::FileInOpenedFolder> file = LocalFileOf(path, reason);
    if (file)
        return file->replace(bytes, {}, reason);
    // Outside the factory root as the user's setting names it: no way from the root to check.
    return reason.empty() && platform::SafeSave::write(path, bytes, &reason);
}

std::optional<platform::LinkRule::Reached> CControllerTransfer::ReachLocalFile(const std::string& path,
                                                                             std::string& reason) const
{
    if (!IsInControllerFolder(path))
        return platform::LinkRule::reach(path, reason);
    reason.clear();
    std::optional<platform::FileInOpenedFolder> file = LocalFileOf(path, reason);
    if (file)
        return std::move(*file).reached();
    // Outside the factory root as the user's setting names it: no way from the root to check.
    return reason.empty() ? platform::LinkRule::reach(path, reason) : std::nullopt;
}

std::optional<CControllerTransfer::NewerCopy> CControllerTransfer::FindNewerCopy(
    Qor::FTP::CFtpClient& client, const std::string& path, kvshared::TransferProgress& progress) const
{
    std::string unusable;
    std::optional<platform::FileInOpenedFolder> localFile = LocalFileOf(path, unusable);
    const std::optional<struct stat> local = localFile ? localFile->status(unusable) : std::nullopt;
    if (!local)
        return std::nullopt;
    client.SetCancelCheck(CancelCheck(progress));
    Connection connection;
    std::optional<RobotFile> target = ConnectToRobotFile(client, path, progress, connection);
    if (!target)
        return std::nullopt;
    const std::time_t robotTime = client.GetFileTime(target->path);
    if (local->st_mtime >= robotTime)
        return std::nullopt;
    return NewerCopy{std::move(*target), robotTime, std::move(*localFile), *local};
}

std::optional<std::string> CControllerTransfer::NewerCopyOnController(const std::string& path) const
{
    Qor::FTP::CFtpClient client(m_timeOuts);
    kvshared::TransferProgress progress(QObject::tr(transferWaiting));
    const std::optional<NewerCopy> newer = FindNewerCopy(client, path, progress);
    if (!newer)
        return std::nullopt;
    return newer->target.path;
}

bool CControllerTransfer::DownloadFromController(const std::string& path) const
{
    const DownloadEnd end = Download(path);
    ShowFailure(end.failure);
    return end.fetched;
}

std::string CControllerTransfer::DownloadBeforeOpen(const std::string& path) const
{
    const DownloadEnd end = Download(path);
    std::string refusal = end.localRefusal.empty() ? ControllerFileRefusal(path) : end.localRefusal;
    // The refusal is the open's message; a download that failed otherwise leaves the local file to be opened.
    if (refusal.empty())
        ShowFailure(end.failure);
    return refusal;
}

CControllerTransfer::DownloadEnd CControllerTransfer::Download(const std::string& path) const
{
    Qor::FTP::CFtpClient client(m_timeOuts);
    kvshared::TransferProgress progress(QObject::tr(transferWaiting));
    const std::optional<NewerCopy> newer = FindNewerCopy(client, path, progress);
    if (!newer)
        return {};
    const Robot& robot = newer->target.robot;
    const std::string& robotPath = newer->target.path;
    const std::time_t robotTime = newer->robotTime;
    const struct stat& local = newer->local;
    const std::optional<std::uint64_t> listedBytes = client.GetListedSize(robotPath);
    const std::string robotInfo = robotInformation(listedBytes, robotTime);
    const std::string question =
        Question(downloadQuestion, robotPath, robot, localInformation(local), robotInfo);
    progress.pause();
    if (show(question, questionCaption, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return {};
    bool declined = false;
    const auto takeUnknownLength = [&](std::uint64_t arrived) {
        progress.pause();
        declined = show(Question(unknownLengthQuestion, robotPath, robot, std::to_string(arrived), ""),
                        questionCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES;
        return !declined;
    };
    // The folder may have been swapped while the question was shown; the write would still go to the one opened.
    if (std::string swapped; !newer->localFile.isStillReached(swapped))
        return {false, FailureText(client, localFileRefusal("written", swapped) + " " + localFileKept), swapped};
    const bool retrieved = client.RetrieveFile(robotPath, newer->localFile, {local.st_atim, {robotTime, 0}},
                                               listedBytes, takeUnknownLength);
    progress.pause();
    if (retrieved) {
        LogTransfer(path);
        return {true, {}, {}};
    }
    DownloadEnd end;
    if (!declined)
        end.failure = FailureText(client, DownloadOutcome(client));
    if (!newer->localFile.isStillReached(end.localRefusal))
        return end;
    if (!newer->localFile.status(end.localRefusal))
        return end;
    end.localRefusal.clear();
    return end;
}

bool CControllerTransfer::UploadToController(const std::string& path) const
{
    std::string unusable;
    const std::optional<platform::FileInOpenedFolder> localFile = LocalFileOf(path, unusable);
    const std::optional<Robot> robot = localFile ? ControllerRobotOf(path) : std::nullopt;
    if (!robot)
        return false;
    const std::optional<struct stat> local = localFile->status(unusable);
    const std::string localInfo = local ? localInformation(*local) : "-";
    const std::string question = Question(uploadQuestion, robot->relativePath, *robot, localInfo, "-");
    if (show(question, questionCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    Upload(path, *localFile, *robot);
    return true;
}

void CControllerTransfer::Upload(const std::string& path, const platform::FileInOpenedFolder& localFile,
                                 const Robot& robot) const
{
    Qor::FTP::CFtpClient client(m_timeOuts);
    kvshared::TransferProgress progress(QObject::tr(transferWaiting));
    client.SetCancelCheck(CancelCheck(progress));
    const std::string failure = UploadFailure(client, localFile, robot, progress);
    progress.pause();
    if (failure.empty())
        LogTransfer(path);
    else
        ShowFailure(FailureText(client, failure));
}

std::string CControllerTransfer::UploadFailure(Qor::FTP::CFtpClient& client,
                                               const platform::FileInOpenedFolder& localFile, const Robot& robot,
                                               kvshared::TransferProgress& progress) const
{
    // Read once, after the question, from the folder opened before it: what the user agreed to send is that
    // file, and a link or a folder swapped in meanwhile is refused, not followed.
    std::string refused;
    const std::optional<std::string> bytes = localFile.isStillReached(refused)
                                                 ? localFile.read(Qor::FTP::CFtpClient::maxFileBytes, refused)
                                                 : std::nullopt;
    if (!bytes)
        return localFileRefusal("read", refused) + " Nothing was sent.";
    const Connection connection = ConnectAsking(client, robot, progress);
    // The user who saved expects the controller to have the program unless told otherwise.
    if (connection == Connection::loginCancelled)
        return uploadNotSent;
    if (connection != Connection::made)
        return "The controller at " + robot.address + " could not be reached or took no login; nothing was sent.";
    const std::optional<std::string> robotPath = RobotPathOf(client, robot);
    if (!robotPath)
        return "The controller's system folder leads out of its place; nothing was sent.";
    // Only a file the controller already holds is replaced.
    if (client.GetFileSize(*robotPath) < 1)
        return "The controller holds no file '" + *robotPath + "'; nothing was sent.";
    if (!client.ChangeDirectory(folderOf(*robotPath)))
        return "The controller's folder '" + folderOf(*robotPath) + "' could not be entered; nothing was sent.";
    const std::string name = robotPath->substr(robotPath->rfind('/') + 1);
    return StoreInPlace(client, *bytes, RobotFile{robot, *robotPath}, name, CancelCheck(progress));
}

} // namespace kelvane
