#pragma once
// The base of every document of the main program: it remembers the version of its file it last saw so that a
// change by someone else is told once, and brackets the document's own writes (BeginSave, EndSave) so that
// they never count as such a change.

#include "Applications/Kelvane/modeldoc/FactoryStructure.h"
#include "Applications/Kelvane/modeldoc/FrameLinks.h"
#include "Applications/Kelvane/modeldoc/transfer/CControllerTransfer.h"
#include "Platform/App/CDocument.h"
#include "Platform/Files/FileStamp.h"
#include "Platform/Files/LinkRule.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class CFileServicesDocument : public platform::app::CDocument {
public:
    explicit CFileServicesDocument(FrameLinks links = {});
    bool OnNewDocument() override;
    // Before anything of the derived document reaches the file (its machine's conversion, its read): the path is
    // walked as LinkRule allows, and the folders on its way are kept for the saves to come; only the file's time
    // is taken; it reads no content. A link on the way that the rule refuses refuses the open, naming it: a file
    // is never shown that its save would refuse. In read-only mode a newer controller copy is only told in the
    // output window. False, with the refusal shown, when a program in a robot's controller folder is no plain
    // file reached without links: the derived document then reads and writes nothing through its name.
    bool OnOpenDocument(const std::string& path) override;
    // After the derived document has written the file.
    bool OnSaveDocument(const std::string& path) override;
    // Ends the watch of the file's folder.
    void OnCloseDocument() override;
    // A new name (Save As) takes the time of the file just written under it and the watch of its folder: the
    // save's own write is then no outside change, and a later one in that folder still is.
    void SetPathName(const std::string& path, bool bAddToMRU = true) override;
    ~CFileServicesDocument() override;

    // True once per outside change: the file is a later version than the one last
    // seen, and that was not told yet.
    virtual bool IsModifiedOnDisk(bool bUpdate);
    bool BeginSave(const std::string& path);
    void EndSave();
    // Before a save asks or writes anything for path: false, with the refusal shown, when path names a program in
    // a robot's controller folder that is no plain file reached without links, a new one whose folder is reached
    // through a link, one that cannot be reached as LinkRule allows (another's link at its name or on its way in
    // a folder others may write), or the document's own file when a folder on its way is no longer the one the
    // open or the last save reached (whatever the user answered when told of the change).
    bool MaySaveAs(const std::string& path);
    // The save's write of the document's file, as CControllerTransfer::WriteLocalFile makes it.
    bool WriteOwnFile(const std::string& path, std::string_view bytes, std::string& reason) const
    {
        return m_transfer.WriteLocalFile(path, bytes, reason);
    }
    // The document's file as its writes reach it, for a step that goes on in the folder reached.
    std::optional<platform::LinkRule::Reached> ReachOwnFile(const std::string& path, std::string& reason) const
    {
        return m_transfer.ReachLocalFile(path, reason);
    }
    // What an open that may not go on shows.
    static void ShowOpenRefusal(const std::string& refusal);
    void ClearChangeNotified() { m_bChangeNotified = false; }

    // The controller transfer of a program file of a factory robot; the open and save hooks run the download
    // and the upload, and no error of theirs keeps the document from opening or saving.
    bool FindRobotOfFile(const std::string& path, std::string& station, std::string& robot) const;
    std::string GetRobotIpAddress(const std::string& path) const;
    std::string GetRobotFilePath(const std::string& path) const;
    bool DownloadFromController(const std::string& path);
    bool UploadToController(const std::string& path);
    void SetTransferTimeOuts(Qor::FTP::CFtpClient::TimeOuts timeOuts)
    {
        m_transfer = CControllerTransfer(*m_links.changeLog, m_factoryStructure, timeOuts);
    }
    void SetTransferCancelCheck(std::function<bool()> cancelled) { m_transfer.SetCancelCheck(std::move(cancelled)); }
    // The one factory structure server through which the document and its collaborators find the file's robot.
    FactoryStructure& GetFactoryStructure() { return m_factoryStructure; }
    // What the application lent the document of its main frame, every link set.
    const FrameLinks& GetFrameLinks() const { return m_links; }

private:
    // Why the open may not go on through path's name; empty when it may.
    std::string openRefusal(const std::string& path);
    // Why path may not be written: the walk's refusal, or for the document's own file the folder on its way that
    // changed since the open; empty when it may.
    std::string wayRefusal(const std::string& path) const;
    void takeWay(const std::string& path);
    void takeFileTime(const std::string& path);
    void tellNewerControllerCopy(const std::string& path);
    // The main frame watches the folder of the document's file: one registration per document.
    void watchFolderOf(const std::string& path);
    void endWatch();

    const FrameLinks m_links;
    std::optional<platform::FileStamp> m_lastSeen;
    // The folders the open or the last save passed to reach the file, by identity.
    platform::LinkRule::Way m_reachedWay;
    bool m_bChangeNotified = false;
    bool m_bSaving = false;
    FactoryStructure m_factoryStructure;
    CControllerTransfer m_transfer;
    std::string m_strWatchedFolder;
};

} // namespace kelvane
