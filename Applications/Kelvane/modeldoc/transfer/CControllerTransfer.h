#pragma once
// The controller transfer of a program file that lies in the controller folder of a factory robot: on open a
// newer copy on the robot's controller is offered before the file is read, on save an upload is offered before
// the controller is contacted. The robot is the one whose folder holds the file, as the document's factory
// structure server finds it (never the first robot of its names: two may bear the same), its address from its
// Robot.xml, its login from the setting kept for its folder. Every file outside a robot's controller folder, and
// every robot without an address, passes without a question and without a connection. The local file is reached
// from the factory root through no link, in a folder opened before the question; that folder is the one read or
// written after it, so a link swapped in while the user answers leads nowhere else and is refused and named.

#include "Applications/Kelvane/modeldoc/transfer/CFtpClient.h"
#include "Platform/Files/FileInOpenedFolder.h"
#include "Platform/Files/LinkRule.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace kvshared {
class TransferProgress;
struct ControllerLogin;
}

namespace kelvane {

class FactoryStructure;
class IChangeLogger;

class CControllerTransfer {
public:
    // The change log is told of every file sent or fetched; the robot of a file is asked of the structure.
    CControllerTransfer(IChangeLogger& changeLog, FactoryStructure& structure,
                        Qor::FTP::CFtpClient::TimeOuts timeOuts = {})
        : m_changeLog(&changeLog), m_structure(&structure), m_timeOuts(timeOuts)
    {
    }
    // Asked in place of the wait window's Cancel button.
    void SetCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }

    // The station and robot names of the file (both may be empty).
    bool FindRobotOfFile(const std::string& path, std::string& station, std::string& robot) const;
    // Empty when the robot has no usable address.
    std::string GetRobotIpAddress(const std::string& path) const;
    // The path below the robot's controller folder; the path itself when no robot or folder applies.
    std::string GetRobotFilePath(const std::string& path) const;
    // True only when a newer robot copy was fetched into path.
    bool DownloadFromController(const std::string& path) const;
    // The download before an open: why the program may not be opened by its name, or empty when it may. A
    // program in a robot's controller folder is opened only as a plain file reached without links, and a link, a
    // pipe or a folder that took its place while the question was shown is refused as the download refused it.
    std::string DownloadBeforeOpen(const std::string& path) const;
    // Why a program in a robot's controller folder may not be read or written by its name: it is no plain file
    // reached from the factory root without links. Empty for such a file, and for every file outside.
    std::string ControllerFileRefusal(const std::string& path) const;
    // Why a program may not be made by its name in a robot's controller folder: the folder that is to take it is
    // not reached from the factory root without links. Empty for such a folder, and for every file outside.
    std::string ControllerFolderRefusal(const std::string& path) const;
    // Writes the document's own file: a program in a robot's controller folder only as a plain file reached
    // without links, through the folder opened for it, as the transfers write it; any other file by its path.
    bool WriteLocalFile(const std::string& path, std::string_view bytes, std::string& reason) const;
    // The document's own file as its writes reach it, its folder opened: a program in a robot's controller folder
    // from the factory root through no link, any other file as LinkRule allows; nothing, with the reason, when
    // refused. A step handed the file goes on in that folder whatever becomes of the folders' names.
    std::optional<platform::LinkRule::Reached> ReachLocalFile(const std::string& path, std::string& reason) const;
    // The controller's path of a copy newer than the local file, found as the download would find it; nothing is
    // asked and nothing fetched.
    std::optional<std::string> NewerCopyOnController(const std::string& path) const;
    // True when the user agreed to the upload, whether or not it succeeded. Asked before any connection, so
    // the question names the file by its place below the controller folder and the robot file is not described;
    // a controller that then cannot be reached, or holds no such file, is told as the transfer's failure.
    bool UploadToController(const std::string& path) const;

private:
    struct Robot {
        std::string station;
        std::string robot;
        std::string address;
        // Below the controller folder, with "/" separators.
        std::string relativePath;
        // The robot's own folder, by which its login is kept: two robots may bear the same names.
        std::string folder;
    };
    // The robot of a file that lies below its controller folder and has an address; nothing otherwise.
    std::optional<Robot> ControllerRobotOf(const std::string& path) const;
    // The robot whose folder holds the file, without its path below the controller folder; nothing without one.
    std::optional<Robot> RobotOfFile(const std::string& path) const;
    kvshared::ControllerLogin LoginOf(const Robot& robot) const;
    // Connected and logged in with the robot's login setting.
    bool Connect(Qor::FTP::CFtpClient& client, const Robot& robot) const;
    enum class Connection { made, failed, loginCancelled };
    // Connect, but a refused login asks the user for one, with the progress window out of the way.
    Connection ConnectAsking(Qor::FTP::CFtpClient& client, const Robot& robot,
                             kvshared::TransferProgress& progress) const;
    // "/" + system folder + "/" + relative path; nothing when the controller's "/system.dir" would make it
    // name anything but a file below that folder.
    static std::optional<std::string> RobotPathOf(Qor::FTP::CFtpClient& client, const Robot& robot);
    struct RobotFile {
        Robot robot;
        std::string path;
    };
    // The controller of a file below a robot's controller folder, connected, and the file's path there; how the
    // connection went in connection.
    std::optional<RobotFile> ConnectToRobotFile(Qor::FTP::CFtpClient& client, const std::string& path,
                                                kvshared::TransferProgress& progress, Connection& connection) const;
    // The file below the factory root, with no link on its way from there; nothing otherwise, with the reason
    // when the way has a link or a missing folder (none when the file lies outside the factory root).
    static std::optional<platform::FileInOpenedFolder> LocalFileOf(const std::string& path, std::string& refused);
    // Whether the structure places the file, by its names, below its robot's controller folder.
    bool IsInControllerFolder(const std::string& path) const;
    struct DownloadEnd {
        bool fetched = false;
        // What the transfer error shows; empty when nothing is to be shown.
        std::string failure;
        // Why the local file's name, as the download opened it, leads to no plain file after a download that
        // did not fetch it.
        std::string localRefusal;
    };
    DownloadEnd Download(const std::string& path) const;
    struct NewerCopy {
        RobotFile target;
        std::time_t robotTime;
        platform::FileInOpenedFolder localFile;
        struct stat local;
    };
    // The robot file, connected over client, when it is newer than the local file; nothing otherwise.
    std::optional<NewerCopy> FindNewerCopy(Qor::FTP::CFtpClient& client, const std::string& path,
                                           kvshared::TransferProgress& progress) const;
    static std::string Question(const char* format, const std::string& robotPath, const Robot& robot,
                                const std::string& localInformation, const std::string& robotInformation);
    void LogTransfer(const std::string& path) const;
    // What a failed download came to: why the local file could not be written, or how much of the file arrived.
    static std::string DownloadOutcome(const Qor::FTP::CFtpClient& client);
    // The transfer error, with what the transfer came to beneath it; empty when the user cancelled.
    static std::string FailureText(const Qor::FTP::CFtpClient& client, const std::string& outcome);
    static void ShowFailure(const std::string& failure);
    // The upload the user agreed to; what it came to is shown when it failed.
    void Upload(const std::string& path, const platform::FileInOpenedFolder& localFile, const Robot& robot) const;
    // Why the upload failed; empty when the controller holds the new file.
    std::string UploadFailure(Qor::FTP::CFtpClient& client, const platform::FileInOpenedFolder& localFile,
                              const Robot& robot, kvshared::TransferProgress& progress) const;
    std::function<bool()> CancelCheck(kvshared::TransferProgress& progress) const;
    // Stores the file in the client's current folder so that the controller's copy stays as it was until the
    // controller shows every byte of the new one (kvshared::InPlaceUpload); empty when it is stored, else what the
    // controller holds then. cancelled is the client's cancel check.
    std::string StoreInPlace(Qor::FTP::CFtpClient& client, std::string_view bytes, const RobotFile& target,
                             const std::string& name, std::function<bool()> cancelled) const;
    // Deletes a file a broken upload left, over a connection of its own, as the upload's may be closed.
    void RemoveLeftOver(const RobotFile& target, const std::string& name) const;

    IChangeLogger* m_changeLog;
    FactoryStructure* m_structure;
    Qor::FTP::CFtpClient::TimeOuts m_timeOuts;
    std::function<bool()> m_cancelled;
};

} // namespace kelvane
