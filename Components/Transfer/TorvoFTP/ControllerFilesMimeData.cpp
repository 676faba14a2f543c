#include "Components/Transfer/TorvoFTP/ControllerFilesMimeData.h"

#include "Components/Transfer/TorvoFTP/TransferFile.h"

#include "Platform/Files/WholeFile.h"
#include "Shared/ControllerAccess/Endpoint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace torvoftp {

using kvshared::FolderPath;

namespace {

constexpr const char* contentsPrefix = "application/x-kelvane-controller-file-contents.";
// A list of a few hundred entries is a few kilobytes: a larger one comes from no list of ours.
constexpr qsizetype maxDescriptorBytes = 4 * 1024 * 1024;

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
    if (number < lowest || number > highest || number != static_cast<int>(number))
        return std::nullopt;
    return static_cast<int>(number);
}

ControllerFilesMimeData::Descriptor descriptorOf(const QJsonValue& value)
{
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
    if (bytes < 0 || bytes > static_cast<double>(FtpConnection::maxFileBytes))
        return std::nullopt;
    entry.size = static_cast<std::uint64_t>(bytes);
    entry.kind = folder.toBool() ? TransferEntry::Kind::folder : TransferEntry::Kind::file;
    const QJsonObject time = object.value("time").toObject();
    const auto year = field(time, "year", 0, 9999);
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

} // namespace

QString ControllerFilesMimeData::contentsFormat(std::size_t index)
{
    return QString(contentsPrefix) + QString::number(index);
}

ControllerFilesMimeData::ControllerFilesMimeData(Login login, std::string folder, std::vector<TransferEntry> entries)
    : m_login(std::move(login)), m_folder(std::move(folder)), m_entries(std::move(entries))
{
    QJsonArray list;
    for (const TransferEntry& entry : m_entries)
        list.append(QJsonObject{{"name", QString::fromStdString(entry.name)},
                                {"size", static_cast<double>(entry.size)},
                                {"folder", entry.isFolder()},
                                {"time", timeObject(entry.time)}});
    setData(descriptorFormat, QJsonDocument(list).toJson(QJsonDocument::Compact));
}

std::optional<std::vector<ControllerFilesMimeData::Descriptor>> ControllerFilesMimeData::descriptorsOf(
    const QMimeData& data)
{
    if (!data.hasFormat(descriptorFormat))
        return std::nullopt;
    const QByteArray bytes = data.data(descriptorFormat);
    if (bytes.size() > maxDescriptorBytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    std::vector<Descriptor> descriptors;
    for (const QJsonValue& value : document.array())
        descriptors.push_back(descriptorOf(value));
    return descriptors;
}

// One connection serves every file of the drop; the list's own may be replaced by its refresh meanwhile.
std::optional<std::string> ControllerFilesMimeData::fetch(std::size_t index) const
{
    if (index >= m_entries.size() || m_entries[index].isFolder())
        return std::nullopt;
    if (!m_connection) {
        m_connection = std::make_unique<FtpConnection>(m_login.server, m_login.port, m_login.user, m_login.password,
                                                       FtpConnection::Limits{});
        if (!m_connection->open()) {
            m_connection.reset();
            return std::nullopt;
        }
    }
    TransferFile file;
    if (!file.create() || !m_connection->download(m_folder, m_entries[index].name, file.path(), m_entries[index].size))
        return std::nullopt;
    return platform::readWholeFile(file.path());
}

QStringList ControllerFilesMimeData::formats() const
{
    QStringList names{descriptorFormat};
    for (std::size_t index = 0; index < m_entries.size(); ++index)
        if (!m_entries[index].isFolder())
            names.append(contentsFormat(index));
    return names;
}

bool ControllerFilesMimeData::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QVariant ControllerFilesMimeData::retrieveData(const QString& mimeType, QVariant::Type type) const
{
    if (!mimeType.startsWith(contentsPrefix))
        return QMimeData::retrieveData(mimeType, type);
    bool isNumber = false;
    const qulonglong index = mimeType.mid(static_cast<int>(std::strlen(contentsPrefix))).toULongLong(&isNumber);
    const std::optional<std::string> contents = isNumber ? fetch(index) : std::nullopt;
    if (!contents)
        return {};
    return QByteArray(contents->data(), static_cast<qsizetype>(contents->size()));
}

} // namespace torvoftp
