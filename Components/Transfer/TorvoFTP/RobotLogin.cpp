#include "Components/Transfer/TorvoFTP/RobotLogin.h"

#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Text/CodePage.h"
#include "Shared/Registry/CRegistry.h"

#include <array>
#include <charconv>

namespace torvoftp {

namespace {

using TORVOPLANTREELib::IPlantree;

// A robot file is a few elements; a larger one is no robot file.
constexpr std::uintmax_t maxRobotFileBytes = 16 * 1024 * 1024;

std::optional<std::array<unsigned, 4>> addressParts(std::string_view address)
{
    std::array<unsigned, 4> parts{};
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const std::size_t dot = address.find('.');
        if ((dot == std::string_view::npos) != (index == parts.size() - 1))
            return std::nullopt;
        const std::string_view part = address.substr(0, dot);
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parts[index]);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || parts[index] > 255)
            return std::nullopt;
        address.remove_prefix(dot == std::string_view::npos ? address.size() : dot + 1);
    }
    return parts;
}

std::string factoryRoot()
{
    kvshared::CRegistry<std::u16string> setting;
    if (!setting.OpenForReading(HKEY_LOCAL_MACHINE,
                                platform::CodePage::utf8ToUtf16(QorFactoryLib::settingsKey)))
        return {};
    return platform::CodePage::utf16ToUtf8(
        setting.GetValue(platform::CodePage::utf8ToUtf16(QorFactoryLib::factoryRootValue)));
}

std::string textOf(HRESULT hr, const BSTR& value)
{
    return hr == S_OK ? value.toUtf8() : std::string();
}

} // namespace

bool RobotLogin::sameAddress(std::string_view left, std::string_view right)
{
    const auto leftParts = addressParts(left);
    return leftParts && leftParts == addressParts(right);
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
        FAILED(document->Load(BSTR::fromUtf8(file->string()), &result)) || result != QORXMLLib::resOk)
        return std::nullopt;
    BSTR address;
    return FAILED(document->GetNode(BSTR(u"Robot\\IpAddress"), &address)) ? std::string() : address.toUtf8();
}

kvshared::ControllerLogin RobotLogin::forAddress(std::string_view address)
{
    const std::string root = factoryRoot();
    com::ComPtr<IPlantree> plantree;
    if (root.empty() || FAILED(com::InstanceCreation::create(TORVOPLANTREELib::progId, plantree)) ||
        plantree->SetFactoryRoot(BSTR::fromUtf8(root)) != S_OK)
        return {};
    int stations = 0;
    plantree->GetNumberOfStations(&stations);
    for (int stationIndex = 0; stationIndex < stations; ++stationIndex) {
        BSTR stationName;
        const std::string station = textOf(plantree->GetStationName(stationIndex, &stationName), stationName);
        int robots = 0;
        plantree->GetNumberOfRobotsInStation(BSTR::fromUtf8(station), &robots);
        for (int robotIndex = 0; robotIndex < robots; ++robotIndex) {
            BSTR robotName;
            BSTR robotFolder;
            const std::string robot =
                textOf(plantree->GetRobotNameInStation(BSTR::fromUtf8(station), robotIndex, &robotName), robotName);
            const std::string folder = textOf(
                plantree->GetPathToRobotInStation(BSTR::fromUtf8(station), BSTR::fromUtf8(robot), &robotFolder),
                robotFolder);
            const auto robotAddress = folder.empty() ? std::nullopt : ipAddressOfRobot(folder);
            if (robotAddress && sameAddress(*robotAddress, address))
                return kvshared::ControllerLogin::forRobot(station, robot);
        }
    }
    return {};
}

} // namespace torvoftp
