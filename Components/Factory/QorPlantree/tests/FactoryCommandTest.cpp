// Creating the factory command server, the factory root it passes to the factory server, and its answers
// without the factory server.

#include "PlantreeFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Shared/Registry/CRegistry.h"

namespace qorplantreetest {

namespace {

using namespace QorPlantreeLib;

std::string storedRoot()
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, QorFactoryLib::settingsKey);
    return registry.GetValue(QorFactoryLib::factoryRootValue);
}

using FactoryCommand = Plantree;

TEST_F(FactoryCommand, BothProgIdsCreateIt)
{
    for (const char16_t* name : {progId, versionedProgId}) {
        com::ComPtr<IFactoryCommand> command;
        EXPECT_EQ(com::InstanceCreation::create(name, command), S_OK);
        EXPECT_TRUE(command);
    }
}

TEST_F(FactoryCommand, FactoryRootIsStoredWithItsSeparatorAndAnEmptyRootKeepsIt)
{
    const std::string folder = m_folder.path().string() + "/f";
    const com::ComPtr<IFactoryCommand> command = newCommand();
    EXPECT_EQ(command->put_FactoryRoot(text(folder)), S_OK);
    EXPECT_EQ(storedRoot(), folder + "/");
    EXPECT_EQ(command->put_FactoryRoot(text("")), S_OK);
    BSTR root;
    EXPECT_EQ(command->get_FactoryRoot(&root), S_OK);
    EXPECT_EQ(shown(root), folder + "/");
    EXPECT_EQ(command->get_FactoryRoot(nullptr), E_POINTER);
}

TEST_F(FactoryCommand, OpenWithoutAPlaceForThePathShowsNoDialog)
{
    EXPECT_EQ(newCommand()->FactoryOpen(nullptr), E_POINTER);
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(FactoryCommand, WithoutTheFactoryServerItSaysSoOnceAndAnswersPending)
{
    const std::string programFolder = testing_support::BuildFolders::programFolder();
    ASSERT_EQ(testing_support::ComponentRegistration::run(
                  {programFolder + "/kvregsvr", "-u", programFolder + "/libQorFactory.so"}),
              0);
    m_prompts.answerMessageBox(IDOK);
    const com::ComPtr<IFactoryCommand> command = newCommand();
    ASSERT_TRUE(command);
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(lastPrompt(), "QorFactory.dll or one of it's components not installed properly!");
    BSTR root;
    EXPECT_EQ(command->get_FactoryRoot(&root), E_PENDING);
    EXPECT_EQ(command->put_FactoryRoot(text("/tmp")), E_PENDING);
    BSTR path;
    EXPECT_EQ(command->FactoryOpen(&path), E_POINTER);
    EXPECT_EQ(m_prompts.prompts().size(), 1u);
}

} // namespace

} // namespace qorplantreetest
