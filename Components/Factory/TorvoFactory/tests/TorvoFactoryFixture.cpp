/*
 * Prepares the world in which the tests create station and robot objects, and works their dialogs
 * as a user would. The constructor starts Qt, registers the servers and lays out a small robot
 * library that the registry setting then names. A test then creates an object by its program
 * identifier, and whenDialogShown prepares the answer before Configure opens the modal dialog. The
 * static helpers find the controls by object name.
 */
#include "TorvoFactoryFixture.h"

#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Shared/Registry/CRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

namespace torvofactorytest {

namespace {

const std::string programFolder = testing_support::BuildFolders::programFolder();

void application()
{
    // Qt allows one QApplication at a time and needs it before the first widget. It keeps a
    // reference to argc and uses argv while it lives, so these are static too.
    static int argc = 1;
    static char name[] = "TorvoFactoryTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

void registerServer(const std::string& library)
{
    EXPECT_EQ(testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/" + library}), 0)
        << library;
}

} // namespace

// Must be called before the dialog opens, since a modal Configure does not return until the dialog
// is closed.
void whenDialogShown(const char* dialogName, std::function<void(QDialog&)> act)
{
    // A dialog the act leaves open is cancelled, so that no test hangs.
    testing_support::ModalDialogWatch::whenShown(dialogName, [act](QDialog& dialog) {
        act(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog.reject();
        }
    });
}

TorvoFactoryFixture::TorvoFactoryFixture()
{
    application();
    registerServer("libTorvoFactory.so");
    registerServer("libQorXml.so");
    write("lib/a.xml", "<Mechanism><Name>Alpha</Name><Type>IRB-A</Type></Mechanism>");
    write("lib/b.xml", "<Mechanism><Name>AlphaBeta</Name><Type>IRB-AB</Type></Mechanism>");
    // Breaks off inside the Name element, so this file must add nothing to the dialog's list.
    write("lib/c.xml", "<Mechanism><Name>Broken");
    setRobots(path("lib"));
}

std::string TorvoFactoryFixture::write(const std::string& relative, const std::string& bytes) const
{
    return m_folder.write(relative, bytes).string();
}

std::string TorvoFactoryFixture::read(const std::string& relative) const
{
    return testing_support::TemporaryFolder::read(m_folder.file(relative));
}

void TorvoFactoryFixture::setRobots(const std::string& value)
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, QORROBOTLIBRARYLib::libraryKey);
    registry.SetValue(QORROBOTLIBRARYLib::robotsValue, value);
}

com::ComPtr<TORVOFACTORYLib::IStation> TorvoFactoryFixture::newStation()
{
    com::ComPtr<TORVOFACTORYLib::IStation> station;
    EXPECT_EQ(com::InstanceCreation::create(TORVOFACTORYLib::stationProgId, station), S_OK);
    return station;
}

com::ComPtr<TORVOFACTORYLib::IRobot> TorvoFactoryFixture::newRobot()
{
    com::ComPtr<TORVOFACTORYLib::IRobot> robot;
    EXPECT_EQ(com::InstanceCreation::create(TORVOFACTORYLib::robotProgId, robot), S_OK);
    return robot;
}

void TorvoFactoryFixture::setText(QDialog& dialog, const char* field, const std::string& text)
{
    // The name must be one the dialog gives to a line edit, as findChild returns null for others.
    // setText emits textChanged but not textEdited.
    dialog.findChild<QLineEdit*>(field)->setText(QString::fromStdString(text));
}

std::string TorvoFactoryFixture::textOf(QDialog& dialog, const char* field)
{
    return dialog.findChild<QLineEdit*>(field)->text().toStdString();
}

void TorvoFactoryFixture::click(QDialog& dialog, const char* button)
{
    // Qt ignores click() on a disabled button, so the handler does not run then.
    dialog.findChild<QAbstractButton*>(button)->click();
}

} // namespace torvofactorytest
