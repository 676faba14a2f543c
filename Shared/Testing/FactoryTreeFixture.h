#pragma once
// A factory tree in a temporary folder, with the factory server and the document server registered into a
// temporary store, and a scripted prompt service:
//   plant/Factory.xml                 "Plant"
//   plant/S1/Station.xml              "Line 1", with R1/Robot.xml "Robot 1" and R1/Controller/MAIN.PRG
//   plant/S2/                         no Station.xml
//   plant/S3/Station.xml              does not parse
//   plant/S4/Station.xml              "Line 1" again
//   plant/notes.txt                   a file beside the stations

#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <string>

namespace qorfactorytest {

BSTR text(const std::string& utf8);

class FactoryTree : public testing::Test {
protected:
    explicit FactoryTree(bool registerXmlServer = true);

    // The tree's folder, with the trailing "/" the server keeps.
    std::string root() const { return m_folder.path().string() + "/plant/"; }
    std::string write(const std::string& relative, const std::string& bytes) const;
    com::ComPtr<QorFactoryLib::IFactory> newFactory() const;
    // The server's answer as UTF-8; "<null>" for a null string.
    static std::string shown(const BSTR& value);

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
};

// The tree with the document server left unregistered.
class FactoryTreeWithoutXmlServer : public FactoryTree {
protected:
    FactoryTreeWithoutXmlServer() : FactoryTree(false) {}
};

} // namespace qorfactorytest
