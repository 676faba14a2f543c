#pragma once
// A factory tree and a robot library in a temporary folder, with the structure server and the servers it
// uses registered into a temporary store, and a scripted prompt service:
//   plant/Factory.xml          "Plant"
//   plant/A/                   no Station.xml
//   plant/B/Station.xml        does not parse
//   plant/C/Station.xml        an empty name
//   plant/S1/Station.xml       "Line 1": R1/Robot.xml "Robot 1" of type "irb-a", with its mapping files,
//                              and R2/Robot.xml "Robot 2" with the controller folder "Ctl"
//   plant/S2/Station.xml       "Line 1" again, with R1/Robot.xml "Robot 9"
//   plant/S3/Station.xml       "Line 3", without robots
//   plant/notes.txt            a file beside the stations
//   lib/a.xml, lib/b.xml       definition files of the types IRB-A and IRB-B; "Robots" names lib

#include "Components/Factory/Plantree/PlantreeInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <string>

namespace torvoplantreetest {

// The one application of the test program, made at the first call.
void application();

struct Servers {
    bool xml = true;
    bool csv = true;
};

class PlantreeTree : public testing::Test {
protected:
    explicit PlantreeTree(Servers servers = {});

    // The tree's folder, with the trailing "/" the server keeps.
    std::string root() const { return m_folder.path().string() + "/plant/"; }
    std::string library() const { return m_folder.path().string() + "/lib/"; }
    std::string write(const std::string& relative, const std::string& bytes) const;
    // A new server with the tree as its root.
    com::ComPtr<TORVOPLANTREELib::IPlantree> newPlantree() const;
    static void setRobots(const std::string& value);
    // The server's answer as UTF-8; "<null>" for a null string.
    static std::string shown(const BSTR& value);

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
};

} // namespace torvoplantreetest
