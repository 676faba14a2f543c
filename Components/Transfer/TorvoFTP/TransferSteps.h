#pragma once
// The transport of the copy-and-synchronise command: its two endpoints, an FTP connection for an endpoint on a
// controller (opened for one command, logged in with the robot's login), the transfer file, and the elementary
// steps the command's walks are made of. Local steps work in the local folder opened as the operation began,
// entering the folders below it by name and never through a link: a local entry that is a link, or the start
// folder itself when it is one, is neither read nor written. The process's current folder is never changed. A
// step that fails leaves its reason in lastError(); none shows anything.

#include "Components/Transfer/TorvoFTP/FtpConnection.h"
#include "Components/Transfer/TorvoFTP/TransferEntry.h"
#include "Components/Transfer/TorvoFTP/TransferFile.h"

#include "Platform/Files/OpenedFolder.h"
#include "Shared/ControllerAccess/Endpoint.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace torvoftp {

class TransferSteps {
public:
    enum class Lookup { Found, NotFound, Unavailable };

    std::array<kvshared::Endpoint, 2> endpoint;
    // Asked by the FTP connections as their steps run: true ends the step under way as cancelled.
    std::function<bool()> cancelled;
    // The local folder the caller checked, by its path as the caller names it and which folder it was then: a
    // start folder of that path is worked in only while it is that folder.
    struct CheckedFolder {
        std::string path;
        platform::OpenedFolder::Identity identity;
    };
    std::optional<CheckedFolder> checkedFolder;
    // Folder and name of each controller entry that a listing left out, as no folder can hold its name.
    std::vector<std::pair<std::string, std::string>> unplainNames;

    // Opens the connection of every FTP endpoint, index 0 first, then the transfer file. Two FTP endpoints are
    // refused: every transfer passes through a local folder. A local folder that is not the one the caller checked
    // fails it, with no connection opened.
    bool Connect(FtpConnection::Limits limits);
    void Disconnect();
    bool EnterEndpointFolder(int index);
    // A controller folder is listed once a connection: later lookups and walks take that listing, kept up to date
    // with what the steps deliver there, or its failure. A controller folder that cannot be listed holds nothing
    // (NotFound); a local one is Unavailable, and so is a local entry that is a link.
    Lookup FindEntry(int index, const std::string& name, TransferEntry& entry);
    std::optional<std::vector<TransferEntry>> EnumerateFolder(int index);
    // A controller's file arrives whole or not at all: one of another length than announced or listed fails;
    // one the controller gives no size for arrives of unknown length.
    FtpConnection::Arrival FetchToTemp(int from, const TransferEntry& source);
    // Gives the transfer file the source's time: a controller's listed time is local wall-clock time.
    void StampTemp(const TransferEntry& source, int from);
    bool Deliver(int to, const TransferEntry& source, int from);
    // False also where the folder was there already.
    bool MakeFolder(int to, const std::string& name);
    // Removes a local folder a step made, while it is still empty; a controller's stays.
    void RemoveEmptyFolder(int to, const std::string& name);

    // Whether the local entry name of the endpoint's folder is a link that leads to a folder: a folder of that
    // name would be walked whatever the file filter.
    bool IsLinkToFolder(int index, const std::string& name) const;

    const std::string& lastError() const { return m_lastError; }
    const std::filesystem::path& transferFile() const { return m_transferFile.path(); }

private:
    bool fail(const std::string& reason);
    bool failFtp(int index);
    // The endpoint's local folder, opened from the folder the operation began in; nothing when it cannot be.
    std::optional<platform::OpenedFolder> localFolder(int index) const;
    // The same, failing the step when there is none.
    std::optional<platform::OpenedFolder> enterLocalFolder(int index);
    // Opens the start folder of endpoint index, checked against the folder the caller checked; false when the
    // caller checked one and this is not it.
    bool openStartFolder(int index);
    // The same for every local endpoint, failing the step at the first that is not the folder checked.
    bool openStartFolders();
    bool deliverLocally(int to, const std::string& name);
    // Records an entry that a step made in the listing kept of the endpoint's folder.
    void noteDelivered(int to, TransferEntry entry);

    std::array<std::unique_ptr<FtpConnection>, 2> m_connection;
    // The listings of controller folders by path, for each endpoint.
    std::array<std::map<std::string, std::vector<TransferEntry>>, 2> m_listings;
    // Why a controller folder could not be listed, by path, for each endpoint.
    std::array<std::map<std::string, std::string>, 2> m_failedListings;
    // The local folder each endpoint named as the operation began, by path and opened: every local step
    // starts from it.
    std::array<std::filesystem::path, 2> m_startFolder;
    std::array<std::optional<platform::OpenedFolder>, 2> m_openedStart;
    // Why a start folder could not be opened.
    std::array<std::string, 2> m_startRefusal;
    TransferFile m_transferFile;
    std::string m_lastError;
};

} // namespace torvoftp
