/*
 * Builds a small factory tree and a robot library on disk for a test and registers the servers
 * that read them. The fixture's constructor runs the registration tool first, then writes the
 * station, robot and definition files, and finally points the robots value in the registry at the
 * library folder. Tests then take a server from newPlantree, already rooted at the tree, and
 * change files or that value through write and setRobots. Answers are compared as UTF-8 text made
 * by shown.
 */
#include "PlantreeFixture.h"

#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Shared/Registry/CRegistry.h"

#include <QApplication>

namespace torvoplantreetest {

namespace {

const std::string programFolder = testing_support::BuildFolders::programFolder();

void registerServer(const std::string& library)
{
    // An EXPECT does not stop the test, so a failed registration is reported with the library's
    // name and the remaining libraries are still registered.
    EXPECT_EQ(testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/" + library}), 0)
        << library;
}

std::string robotXml(const std::string& name, const std::string& more = "")
{
    return "<Robot><Name>" + name + "</Name>" + more + "</Robot>";
}

} // namespace

void application()
{
    // QApplication keeps references to argc and argv for its whole life, so they have to be static
    // like the application itself.
    static int argc = 1;
    static char name[] = "PlantreeTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

PlantreeTree::PlantreeTree(Servers servers)
{
    registerServer("libPlantree.so");
    registerServer("libTorvoIndexFile.so");
    registerServer("libTorvoEditorSimulator.so");
    // Left out on request, so that a test can see how the structure server answers when a server
    // it depends on is not registered.
    if (servers.xml)
        registerServer("libQorXml.so");
    if (servers.csv) {
        registerServer("libTorvoCSV.so");
        registerServer("libTorvoEditor.so");
    }
    write("Factory.xml", "<Factory><Name>Plant</Name></Factory>");
    // A holds no file, so no write creates it as a side effect.
    std::filesystem::create_directories(root() + "A");
    write("B/Station.xml", "<Station><Name>Broken");
    write("C/Station.xml", "<Station><Name></Name></Station>");
    write("S1/Station.xml", "<Station><Name>Line 1</Name></Station>");
    write("S1/R1/Robot.xml", robotXml("Robot 1", "<Type>irb-a</Type>"));
    write("S1/R1/Controller/MAIN.PRG", "MODULE MAIN\r\nENDMODULE\r\n");
    write("S1/R2/Robot.xml", robotXml("Robot 2", "<Directories><ControllerFolder>Ctl</ControllerFolder></Directories>"));
    // The same name as S1 on purpose: a lookup by station name has two candidates here.
    write("S2/Station.xml", "<Station><Name>Line 1</Name></Station>");
    write("S2/R1/Robot.xml", robotXml("Robot 9"));
    write("S3/Station.xml", "<Station><Name>Line 3</Name></Station>");
    write("notes.txt", "not a station");
    m_folder.write("lib/a.xml", "<Mechanism><Name>Alpha</Name><Type>IRB-A</Type></Mechanism>");
    m_folder.write("lib/b.xml", "<Mechanism><Name>Beta</Name><Type>IRB-B</Type></Mechanism>");
    setRobots(library());
}

std::string PlantreeTree::write(const std::string& relative, const std::string& bytes) const
{
    return m_folder.write("plant/" + relative, bytes).string();
}

com::ComPtr<TORVOPLANTREELib::IPlantree> PlantreeTree::newPlantree() const
{
    com::ComPtr<TORVOPLANTREELib::IPlantree> plantree;
    EXPECT_EQ(com::InstanceCreation::create(TORVOPLANTREELib::progId, plantree), S_OK);
    if (plantree) {
        // Skipped for a null pointer, so a failed creation shows up as a test failure and a null
        // result, not as a crash here.
        EXPECT_EQ(plantree->SetFactoryRoot(BSTR::fromUtf8(root())), S_OK);
    }
    return plantree;
}

void PlantreeTree::setRobots(const std::string& value)
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, QORROBOTLIBRARYLib::libraryKey);
    registry.SetValue(QORROBOTLIBRARYLib::robotsValue, value);
}

std::string PlantreeTree::shown(const BSTR& value)
{
    return value.IsNull() ? "<null>" : value.toUtf8();
}

} // namespace torvoplantreetest
