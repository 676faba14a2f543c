/*
 * Builds the factory tree on disk and registers the servers that read it, so that a test can go
 * straight to newFactory. The constructor does both before the test body runs; further files can
 * be added with write, which places them under the same plant folder that root names.
 */
#include "Shared/Testing/FactoryTreeFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"

namespace qorfactorytest {

namespace {

const std::string programFolder = testing_support::BuildFolders::programFolder();

void registerServer(const std::string& library)
{
    EXPECT_EQ(testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/" + library}), 0)
        << library;
}

} // namespace

BSTR text(const std::string& utf8)
{
    return BSTR::fromUtf8(utf8);
}

// The store and folder members exist before this body runs, so registration and files go into
// them. The factory server has to be registered before newFactory can find its ProgID.
FactoryTree::FactoryTree(bool registerXmlServer)
{
    registerServer("libQorFactory.so");
    if (registerXmlServer)
        registerServer("libQorXml.so");
    write("Factory.xml", "<Factory><Name>Plant</Name></Factory>");
    write("S1/Station.xml", "<Station><Name>Line 1</Name></Station>");
    write("S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name><IpAddress/></Robot>");
    write("S1/R1/Controller/MAIN.PRG", "MODULE MAIN\r\nENDMODULE\r\n");
    // S2 holds no file, so its folder has to be made explicitly.
    std::filesystem::create_directories(root() + "S2");
    // Both elements are left unclosed, which makes the XML malformed.
    write("S3/Station.xml", "<Station><Name>Broken");
    write("S4/Station.xml", "<Station><Name>Line 1</Name></Station>");
    write("notes.txt", "not a station");
}

std::string FactoryTree::write(const std::string& relative, const std::string& bytes) const
{
    return m_folder.write("plant/" + relative, bytes).string();
}

com::ComPtr<QorFactoryLib::IFactory> FactoryTree::newFactory() const
{
    com::ComPtr<QorFactoryLib::IFactory> factory;
    EXPECT_EQ(com::InstanceCreation::create(QorFactoryLib::progId, factory), S_OK);
    return factory;
}

std::string FactoryTree::shown(const BSTR& value)
{
    // Keeps a null string distinguishable from an empty one, which is shown as "".
    return value.IsNull() ? "<null>" : value.toUtf8();
}

} // namespace qorfactorytest
