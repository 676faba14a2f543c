/*
 * Builds the library that the tests look things up in: it registers the servers, writes six small
 * files and points the setting at their folder. The registry store and the temporary folder are
 * members, so they exist before the constructor body uses them.
 */
#include "RobotLibraryFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Shared/Registry/CRegistry.h"

namespace qorrobotlibrarytest {

namespace {

using namespace QORROBOTLIBRARYLib;

const std::string programFolder = testing_support::BuildFolders::programFolder();

// Runs the registration tool as a process of its own; an exit code other than 0 fails the test and
// names the library.
void registerServer(const std::string& library)
{
    EXPECT_EQ(testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/" + library}), 0)
        << library;
}

std::string definition(const std::string& elements)
{
    return "<Mechanism>" + elements + "</Mechanism>";
}

} // namespace

RobotLibrary::RobotLibrary(bool registerXmlServer)
{
    registerServer("libQorRobotLibrary.so");
    if (registerXmlServer)
        registerServer("libQorXml.so");
    write("a.xml", definition("<Name>Alpha</Name><Type>IRB-A</Type>"));
    write("b.xml", definition("<Name>Twin</Name><Type>T1</Type>"));
    write("c.xml", definition("<Name>Twin</Name><Type>T2</Type>"));
    // Has a type but no name, so a lookup of the empty name has something to find.
    write("d.xml", definition("<Type>NN</Type>"));
    write("e.xml", "Name,Type\r\nAlpha,IRB-A\r\n");
    // A well-formed definition under another extension, which shows that the extension decides and
    // not the content.
    write("f.txt", definition("<Name>Other</Name><Type>OTHER</Type>"));
    setRobots(library());
}

std::string RobotLibrary::write(const std::string& name, const std::string& bytes) const
{
    return m_folder.write("lib/" + name, bytes).string();
}

// Replaces the earlier value, so a test can move the library to another folder midway.
void RobotLibrary::setRobots(const std::string& value)
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, libraryKey);
    registry.SetValue(robotsValue, value);
}

com::ComPtr<IRobotLibrary> RobotLibrary::newLibrary()
{
    com::ComPtr<IRobotLibrary> robotLibrary;
    EXPECT_EQ(com::InstanceCreation::create(progId, robotLibrary), S_OK);
    return robotLibrary;
}

// Keeps a null string apart from an empty one, so a test that expects "" also fails on null.
std::string shown(const BSTR& value)
{
    return value.IsNull() ? "<null>" : value.toUtf8();
}

} // namespace qorrobotlibrarytest
