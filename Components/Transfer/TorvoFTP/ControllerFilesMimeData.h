#pragma once
// What a drag out of a controller's list carries: one entry (name, size, time, folder or file) per selected row
// in descriptorFormat, and the contents of entry i in contentsFormat(i), read from the controller only when the
// drop target asks for it. Entries from any drag source are checked before use: a name with a folder part, NUL,
// CR or LF, or a size no controller file has, makes that entry unusable.
// A file manager takes the files as text/uri-list, naming copies in the copies folder: they are made before the
// drag starts, since a file manager waits only seconds for the list at the drop, and a controller may take far
// longer. Every entry is read from the controller into its copy, a folder with every file below it; the reading
// runs on a thread of its own while a window with Cancel serves the program's events, and a cancelled copy
// starts no drag. An empty or unreadable file, and a folder any part of which cannot be read, is left out, as is
// an entry of a folder that is neither file nor folder (a link), and refusals() says why. No copy stands under
// its name before it is whole. The copies serve the drop targets that read the contents as well.

#include "Components/Transfer/TorvoFTP/FtpConnection.h"
#include "Components/Transfer/TorvoFTP/TransferEntry.h"

#include <QMimeData>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvoftp {

class ControllerFilesMimeData : public QMimeData {
public:
    static constexpr const char* descriptorFormat = "application/x-kelvane-controller-files";
    static QString contentsFormat(std::size_t index);

    struct Login {
        std::string server;
        unsigned port = 0;
        std::string user;
        std::string password;
    };
    // An entry as a drop target reads it; nothing where a field is missing or absurd.
    using Descriptor = std::optional<TransferEntry>;

    // copiesFolder: where the copies for a file manager go; empty offers none. limits bound every step on the
    // controller.
    ControllerFilesMimeData(Login login, std::string folder, std::vector<TransferEntry> entries,
                            std::filesystem::path copiesFolder, FtpConnection::Limits limits = {});

    // The entries of the drag data in their order; nothing when the data holds no readable list.
    static std::optional<std::vector<Descriptor>> descriptorsOf(const QMimeData& data);
    // The contents of entry index, from its copy or else read from the controller; nothing when it cannot be
    // read or is a folder.
    std::optional<std::string> fetch(std::size_t index) const;
    // Makes the copies for a file manager (none when there is no copies folder); false when the user cancelled.
    bool copyForFileManagers();
    // Why files were left out of the file manager's list, one line each; empty when none was.
    const std::vector<std::string>& refusals() const { return m_refusals; }
    // Whether a drop target took the file manager's list: the refusals concern it.
    bool copiesAsked() const { return m_copiesAsked; }
    // Whether a drop target asked for the contents of a file.
    bool contentsAsked() const { return m_contentsAsked; }
    // Whether a drop target asked for the files, by that list or by their contents.
    bool filesAsked() const { return m_copiesAsked || m_contentsAsked; }
    // Whether any entry was copied for a file manager.
    bool hasCopies() const;
    // Asked as a file manager's copies are read, beside the window's Cancel: true cancels them.
    void setCancelCheck(std::function<bool()> cancelled) { m_cancelCheck = std::move(cancelled); }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QVariant::Type type) const override;

private:
    QByteArray localCopyUris() const;
    // Every entry copied into the copies folder, off the window's thread, by entry (nothing for one left out);
    // nothing at all when the user cancelled.
    using Copies = std::vector<std::optional<std::filesystem::path>>;
    std::optional<Copies> copiesOffTheWindowsThread() const;
    Copies copies(const std::atomic<bool>& cancelled) const;
    // Opens the connection when none is open; its steps ask cancelled from now on (nothing: no cancel).
    bool connect(const std::function<bool()>& cancelled) const;
    // The contents of the entry read over the open connection; nothing, with the reason, when they cannot be.
    std::optional<std::string> readFromController(const TransferEntry& entry, std::string& reason) const;
    // The entry copied into the copies folder; nothing, with its refusal noted, when it cannot be.
    std::optional<std::filesystem::path> copyOf(std::size_t index) const;
    std::optional<std::filesystem::path> copyOfFolder(std::size_t index) const;
    // Copies the controller's folder and everything below it into local; false with the reason when any of it
    // cannot be.
    bool copyTree(const std::string& folder, const std::filesystem::path& local, int depth, std::string& reason) const;
    // The controller's folder as the user sees it: below the folder of the drag.
    std::string shownPath(const std::string& folder, const std::string& name) const;

    Login m_login;
    std::string m_folder;
    std::vector<TransferEntry> m_entries;
    std::filesystem::path m_copiesFolder;
    FtpConnection::Limits m_limits;
    mutable std::unique_ptr<FtpConnection> m_connection;
    Copies m_copies;
    mutable bool m_copiesAsked = false;
    mutable bool m_contentsAsked = false;
    mutable std::vector<std::string> m_refusals;
    std::function<bool()> m_cancelCheck;
};

} // namespace torvoftp
