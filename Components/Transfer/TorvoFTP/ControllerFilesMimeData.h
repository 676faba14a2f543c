#pragma once
// What a drag out of a controller's list carries: one entry (name, size, time, folder or file) per selected row
// in descriptorFormat, and the contents of entry i in contentsFormat(i), read from the controller only when the
// drop target asks for it. Entries from any drag source are checked before use: a name with a folder part, NUL,
// CR or LF, or a size no controller file has, makes that entry unusable.

#include "Components/Transfer/TorvoFTP/FtpConnection.h"
#include "Components/Transfer/TorvoFTP/TransferEntry.h"

#include <QMimeData>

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

    ControllerFilesMimeData(Login login, std::string folder, std::vector<TransferEntry> entries);

    // The entries of the drag data in their order; nothing when the data holds no readable list.
    static std::optional<std::vector<Descriptor>> descriptorsOf(const QMimeData& data);
    // The contents of entry index, read from the controller; nothing when it cannot be read or is a folder.
    std::optional<std::string> fetch(std::size_t index) const;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QVariant::Type type) const override;

private:
    Login m_login;
    std::string m_folder;
    std::vector<TransferEntry> m_entries;
    mutable std::unique_ptr<FtpConnection> m_connection;
};

} // namespace torvoftp
