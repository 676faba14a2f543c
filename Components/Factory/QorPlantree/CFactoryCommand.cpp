/*
 * Implements the factory command object: it passes the factory root to and from the factory
 * server, runs the factory dialogs modally and writes station and robot XML files. The constructor
 * tries to create the server once, and a null m_factory afterwards marks it as missing, which the
 * interface methods test before doing their work. Each dialog gets the root as it is at the moment
 * it opens. New stations and robots share saveInNewFolder, so a folder appears only once its
 * document has been filled.
 */
#include "Components/Factory/QorPlantree/CFactoryCommand.h"

#include "Components/Factory/QorPlantree/CDlgConfigureFactory.h"
#include "Components/Factory/QorPlantree/CDlgFactoryTransfer.h"
#include "Components/Factory/QorPlantree/CDlgFactoryCommandOpen.h"
#include "Components/Factory/QorPlantree/PlantreeText.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>

namespace qorplantree {

using namespace QorPlantreeLib;

namespace {

// Three decimals, rounded: 0.25 becomes "0.250" and 1.23456 becomes "1.235". snprintf cuts longer
// text to the buffer and still terminates it.
std::string formatSpeed(double speed)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", speed);
    return text;
}

} // namespace

CFactoryCommand::CFactoryCommand()
{
    try {
        if (SUCCEEDED(com::InstanceCreation::create(QorFactoryLib::progId, m_factory)) && m_factory)
            return;
    } catch (...) {
        // A server that fails while it is made is as good as missing.
    }
    // Reached when creation fails, gives no object or throws. The command object lives on without
    // a server, and its interface methods then return an error code.
    m_factory.reset();
    platform::showMessageOrLog(
        text("CFactoryCommand", "QorFactory.dll or one of it's components not installed properly!"),
        text("CFactoryCommand", "Error"), MB_OK | MB_ICONERROR);
}

std::span<const com::InterfaceEntry> CFactoryCommand::interfaceMap()
{
    // Static, because the returned span only points at the array.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CFactoryCommand, IFactoryCommand>(),
        com::interfaceEntryVia<CFactoryCommand, IDispatch, IFactoryCommand>(),
    };
    return map;
}

std::span<const CFactoryCommand::Member> CFactoryCommand::dispatchMembers()
{
    namespace id = QorPlantreeLib::dispid::IFactoryCommand;
    // The getter and the putter share one name and one id, as the two halves of a single property.
    static constexpr Member members[] = {
        Member::propertyGet<&CFactoryCommand::get_FactoryRoot>(u"FactoryRoot", id::FactoryRoot),
        Member::propertyPut<&CFactoryCommand::put_FactoryRoot>(u"FactoryRoot", id::FactoryRoot),
        Member::method<&CFactoryCommand::FactoryOpen>(u"FactoryOpen", id::FactoryOpen),
        Member::method<&CFactoryCommand::ConfigureFactory>(u"ConfigureFactory", id::ConfigureFactory),
        Member::method<&CFactoryCommand::FactoryTransfer>(u"FactoryTransfer", id::FactoryTransfer),
    };
    return members;
}

HRESULT CFactoryCommand::get_FactoryRoot(BSTR* pVal)
{
    // The missing server is reported before a null pVal is.
    if (!m_factory)
        return E_PENDING;
    if (!pVal)
        return E_POINTER;
    return m_factory->get_FactoryRoot(pVal);
}

HRESULT CFactoryCommand::put_FactoryRoot(const BSTR& newVal)
{
    if (!m_factory)
        return E_PENDING;
    m_factory->put_FactoryRoot(newVal);
    return S_OK;
}

std::string CFactoryCommand::FactoryRoot() const
{
    BSTR root;
    // Without a server or after a failed call the root is empty; CDlgFactoryTransfer then uses its
    // default folder.
    return m_factory && SUCCEEDED(m_factory->get_FactoryRoot(&root)) ? com::toPath(root).string() : std::string();
}

HRESULT CFactoryCommand::FactoryOpen(BSTR* Path)
{
    // The result is cleared before anything can fail. A cancelled dialog therefore returns S_OK
    // with an empty path, while a missing server returns E_POINTER.
    if (!Path)
        return E_POINTER;
    *Path = BSTR();
    if (!m_factory)
        return E_POINTER;
    CDlgFactoryCommandOpen dialog(FactoryRoot(), QApplication::activeWindow());
    if (dialog.exec() == QDialog::Accepted)
        *Path = com::fromPath(dialog.ResultPath());
    return S_OK;
}

HRESULT CFactoryCommand::ConfigureFactory()
{
    if (!m_factory)
        return E_POINTER;
    // The dialog also receives this object, whose public methods write the station and robot
    // files.
    CDlgConfigureFactory dialog(FactoryRoot(), *this, QApplication::activeWindow());
    dialog.exec();
    return S_OK;
}

HRESULT CFactoryCommand::FactoryTransfer()
{
    if (!m_factory)
        return E_POINTER;
    CDlgFactoryTransfer dialog(FactoryRoot(), QApplication::activeWindow());
    dialog.exec();
    return S_OK;
}

FactoryWrite CFactoryCommand::SaveXml(const std::string& file, const std::string& xml) const
{
    std::optional<kvshared::FactoryXmlDocument> document = kvshared::FactoryXmlDocument::create();
    // The order matters: SaveAs runs only after SetXml has accepted the text, so rejected XML does
    // not touch the existing file.
    if (!document || !document->SetXml(xml) || !document->SaveAs(file))
        return {.written = false, .path = file};
    return {.written = true, .path = file};
}

FactoryWrite CFactoryCommand::CreateStation(const std::string& name, const std::string& folder, double speed) const
{
    const std::string root = FactoryRoot();
    std::optional<kvshared::FactoryXmlDocument> document = kvshared::FactoryXmlDocument::create();
    if (!document)
        return {.written = false, .path = root};
    // The root already ends in "/": D:/PRGs/ and Line1 give D:/PRGs/Line1/Station.xml.
    const std::string file = root + folder + "/Station.xml";
    // The nodes are set before the folder is made, so a failure here leaves nothing on the disk to
    // clean up.
    if (!document->SetNode("Station\\Name", name) ||
        !document->SetNode("Station\\Conveyor\\Speed", formatSpeed(speed)))
        return {.written = false, .path = file};
    return saveInNewFolder(*document, root + folder, "Station.xml");
}

FactoryWrite CFactoryCommand::CreateRobot(const std::string& folder, const std::string& xml,
                                          const std::string& stationFolder) const
{
    std::optional<kvshared::FactoryXmlDocument> document = kvshared::FactoryXmlDocument::create();
    const std::string folderPath = stationFolder + "/" + folder;
    if (!document)
        return {.written = false, .path = folderPath};
    // The text is parsed before the folder is made; rejected XML creates nothing.
    if (!document->SetXml(xml))
        return {.written = false, .path = folderPath + "/Robot.xml"};
    return saveInNewFolder(*document, folderPath, "Robot.xml");
}

// The folder is made here, so a failed save may take it away again with whatever the save left in it.
FactoryWrite CFactoryCommand::saveInNewFolder(kvshared::FactoryXmlDocument& document, const std::string& folderPath,
                                              const char* fileName)
{
    std::error_code error;
    // create_directory also returns false when the folder already exists, so an existing station
    // or robot is refused and the remove_all below cannot reach it. Only the last level is made:
    // the parent must exist.
    if (!std::filesystem::create_directory(folderPath, error))
        return {.written = false, .path = folderPath};
    const std::string file = folderPath + "/" + fileName;
    if (!document.SaveAs(file)) {
        std::filesystem::remove_all(folderPath, error);
        return {.written = false, .path = file};
    }
    return {.written = true, .path = file};
}

} // namespace qorplantree
