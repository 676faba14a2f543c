#pragma once
// What a drag out of a controller's list carries: one entry (name, size, time, folder or file) per selected row
// in descriptorFormat, and the contents of entry i in contentsFormat(i), read from the controller only when the
// drop target asks for it. Entries from any drag source are checked before use: a name with a folder part, NUL,
// CR or LF, or a size no controller file has, makes that entry unusable.
// A file manager takes the files as text/uri-list: when it asks, at the drop, every entry is read from the
// controller into a copy in the copies folder, a folder with every file below it, and the list names the copies
// that arrived whole. The reading runs on a thread of its own while a window with Cancel serves the program's
// events; a cancelled drop names nothing. An empty or unreadable file, and a folder any part of which cannot be
// read, is left out, and refusals() says why. No copy stands under its name before it is whole.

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

    // copiesFolder: where the copies for a file manager go; empty offers none.
    ControllerFilesMimeData(Login login, std::string folder, std::vector<TransferEntry> entries,
                            std::filesystem::path copiesFolder);

    // The entries of the drag data in their order; nothing when the data holds no readable list.
    static std::optional<std::vector<Descriptor>> descriptorsOf(const QMimeData& data);
    // The contents of entry index, read from the controller; nothing when it cannot be read or is a folder.
    std::optional<std::string> fetch(std::size_t index) const;
    // Why files were left out of the file manager's list, one line each; empty when none was.
    const std::vector<std::string>& refusals() const { return m_refusals; }
    // Asked as a file manager's copies are read, beside the window's Cancel: true cancels the drop.
    void setCancelCheck(std::function<bool()> cancelled) { m_cancelCheck = std::move(cancelled); }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QVariant::Type type) const override;

private:
    // The copies' URLs, made at the first request.
    QByteArray localCopyUris() const;
    // Every entry copied into the copies folder, off the window's thread; nothing when the user cancelled.
    std::optional<std::vector<std::filesystem::path>> copiesOffTheWindowsThread() const;
    std::vector<std::filesystem::path> copies(const std::atomic<bool>& cancelled) const;
    bool connect(const std::atomic<bool>* cancelled) const;
    // The entry copied into the copies folder; nothing, with its refusal noted, when it cannot be.
    std::optional<std::filesystem::path> copyOf(std::size_t index) const;
    std::optional<std::filesystem::path> copyOfFolder(std::size_t index) const;
    // Copies the controller's folder and everything below it into local; false with the reason when any of it
    // cannot be.
    bool copyTree(const std::string& folder, const std::filesystem::path& local, int depth, std::string& reason) const;

    Login m_login;
    std::string m_folder;
    std::vector<TransferEntry> m_entries;
    std::filesystem::path m_copiesFolder;
    mutable std::unique_ptr<FtpConnection> m_connection;
    mutable std::optional<QByteArray> m_localCopyUris;
    mutable std::vector<std::string> m_refusals;
    std::function<bool()> m_cancelCheck;
};

} // namespace torvoftp
