#include "Components/Transfer/TorvoFTP/RobotLogin.h"

#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/DirectoryListing.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Text/CodePage.h"
#include "Shared/ControllerAccess/ControllerAddress.h"
#include "Shared/Registry/CRegistry.h"

namespace torvoftp {

namespace {

// A robot file is a few elements; a larger one is no robot file.
constexpr std::uintmax_t maxRobotFileBytes = 16 * 1024 * 1024;

// The store may hold the Windows form of the root; the walk lists its folders on disk.
std::string factoryRoot()
{
    kvshared::CRegistry<std::u16string> setting;
    if (!setting.OpenForReading(HKEY_LOCAL_MACHINE,
                                platform::CodePage::utf8ToUtf16(QorFactoryLib::settingsKey)))
        return {};
    const std::string stored = platform::CodePage::utf16ToUtf8(
        setting.GetValue(platform::CodePage::utf8ToUtf16(QorFactoryLib::factoryRootValue)));
    return stored.empty() ? stored : platform::WindowsPath::toNative(stored).string();
}

} // namespace

bool RobotLogin::sameAddress(std::string_view left, std::string_view right)
{
    return kvshared::ControllerAddress::same(left, right);
}

std::optional<std::string> RobotLogin::ipAddressOfRobot(const std::string& robotFolder)
{
    const auto file = platform::CaseInsensitiveLookup::find(robotFolder, "Robot.xml");
    std::error_code error;
    if (!file || std::filesystem::file_size(*file, error) > maxRobotFileBytes || error)
        return std::nullopt;
    // Read by the document server, as the robot object and the transfer read the address they connect to.
    com::ComPtr<QORXMLLib::IQorXmlDocument> document;
    int result = QORXMLLib::resFileError;
    if (FAILED(com::InstanceCreation::create(QORXMLLib::progId, document)) || !document ||
        FAILED(document->Load(com::fromPath(*file), &result)) || result != QORXMLLib::resOk)
        return std::nullopt;
    BSTR address;
    return FAILED(document->GetNode(BSTR(u"Robot\\IpAddress"), &address)) ? std::string() : address.toUtf8();
}

// The robot folders are walked on disk, station folder by station folder: the structure server finds a station
// and a robot by their names, and the second of two robots of one name would never be reached.
kvshared::ControllerLogin RobotLogin::forAddress(std::string_view address)
{
    using platform::DirectoryListing;
    const std::string root = factoryRoot();
    if (root.empty())
        return {};
    for (const auto& station : DirectoryListing::list(root, "*.*", DirectoryListing::Kind::folders)) {
        if (!platform::CaseInsensitiveLookup::find(station, "Station.xml"))
            continue;
        for (const auto& robot : DirectoryListing::list(station, "*.*", DirectoryListing::Kind::folders)) {
            const auto robotAddress = ipAddressOfRobot(robot.string());
            if (robotAddress && sameAddress(*robotAddress, address))
                return kvshared::ControllerLogin::forRobotFolderIn(root, robot.string(), *robotAddress);
        }
    }
    return {};
}

} // namespace torvoftp
