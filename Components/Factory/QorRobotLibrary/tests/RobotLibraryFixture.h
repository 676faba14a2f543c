#pragma once
// A robot library in a temporary folder named by the "Robots" setting, with the robot library and the
// document server registered into a temporary store:
//   lib/a.xml  "Alpha", IRB-A      lib/b.xml  "Twin", T1     lib/c.xml "Twin", T2
//   lib/d.xml  no name, NN         lib/e.xml  not XML         lib/f.txt "Other", not a definition file

#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <string>

namespace qorrobotlibrarytest {

class RobotLibrary : public testing::Test {
protected:
    explicit RobotLibrary(bool registerXmlServer = true);

    std::string library() const { return m_folder.path().string() + "/lib/"; }
    std::string write(const std::string& name, const std::string& bytes) const;
    static void setRobots(const std::string& value);
    static com::ComPtr<QORROBOTLIBRARYLib::IRobotLibrary> newLibrary();

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
};

class RobotLibraryWithoutXmlServer : public RobotLibrary {
protected:
    RobotLibraryWithoutXmlServer() : RobotLibrary(false) {}
};

// The server's answer as UTF-8; "<null>" for a null string.
std::string shown(const BSTR& value);

} // namespace qorrobotlibrarytest
