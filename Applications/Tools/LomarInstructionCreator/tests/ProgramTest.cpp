// The built program itself, copied into a temporary folder as if installed there and started from another
// current folder; a driver loaded into it answers its prompts and adds a topic as a user would. The main
// program's instruction guide then lists that topic.

#include "Applications/Tools/LomarInstructionCreator/tests/CatalogueFixture.h"

#include "Applications/Kelvane/shell/CLomarInstructionGuideToolBox.h"
#include "Applications/Kelvane/shell/tests/TextEditingDoubles.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"

#include <QComboBox>

#include <chrono>
#include <cstdlib>
#include <optional>

namespace lomarinstructioncreatortest {

namespace {

const std::filesystem::path programDataFolder = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);
const std::filesystem::path builtProgram = std::filesystem::path(testing_support::BuildFolders::programFolder()) / "LomarInstructionCreator";
constexpr auto programLimit = std::chrono::seconds(60);

class Program : public CatalogueFixture {
protected:
    std::filesystem::path catalogue() const { return m_folder.file("LomarInstructions.xml"); }
    std::filesystem::path legacy() const { return m_folder.file("LomarInstructions.dat"); }
    std::filesystem::path log() const { return m_logs.file("driver.log"); }

    // Runs the copy in the temporary folder from the other folder; its exit code, nothing when it did not end.
    std::optional<int> run(const char* topic)
    {
        const auto program = m_folder.file("LomarInstructionCreator");
        std::filesystem::copy_file(builtProgram, program);
        const std::string asanOptions = std::string(std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "")
                                        + ":verify_asan_link_order=0";
        testing_support::ScopedEnvironmentVariable preload("LD_PRELOAD", testing_support::BuildFolders::inBuild(LOMAR_INSTRUCTION_CREATOR_DRIVER).c_str());
        testing_support::ScopedEnvironmentVariable asan("ASAN_OPTIONS", asanOptions.c_str());
        testing_support::ScopedEnvironmentVariable driverTopic("LOMAR_DRIVER_TOPIC", topic);
        testing_support::ScopedEnvironmentVariable driverLog("LOMAR_DRIVER_LOG", log().c_str());
        const auto before = std::filesystem::current_path();
        std::filesystem::current_path(m_elsewhere.path());
        const pid_t pid = testing_support::ChildProcess::spawn({program.string()});
        std::filesystem::current_path(before);
        return testing_support::ChildProcess::waitForExit(pid, programLimit);
    }
    std::string boxes() const { return std::filesystem::exists(log()) ? testing_support::TemporaryFolder::read(log()) : ""; }
    std::string topicsSaved()
    {
        kvshared::CLomarInstructions saved;
        EXPECT_TRUE(saved.Load(catalogue()));
        return outline(saved);
    }

    // The topics the main program's instruction guide lists for the program folder, in its order.
    std::string topicsOfTheGuide()
    {
        text_editing_testing::FakeFrame frame;
        kelvane::CLomarInstructionGuideToolBox guide(frame, frame);
        guide.OnCreate(m_folder.path());
        guide.show();
        std::string topics;
        for (int index = 0; index < guide.TopicBox().count(); ++index)
            topics += guide.TopicBox().itemText(index).toStdString() + ";";
        return topics;
    }

    testing_support::TemporaryFolder m_elsewhere;
    testing_support::TemporaryFolder m_logs;
};

TEST_F(Program, StartedFromAnotherFolderItWritesTheTopicAddedBesideItselfAndEnds)
{
    std::filesystem::copy_file(programDataFolder / "two_topics.xml", catalogue());
    EXPECT_EQ(run("Nozzles"), 0);
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(topicsSaved(), "Motion[MoveL,MoveJ,Düse]Painting[]Nozzles[]");
    EXPECT_EQ(topicsOfTheGuide(), "Motion;Nozzles;Painting;");
    EXPECT_EQ(std::filesystem::file_size(legacy()), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(m_elsewhere.path()));
}

TEST_F(Program, WithNeitherFileItWarnsThenWritesTheTopicAddedBesideItself)
{
    EXPECT_EQ(run("Nozzles"), 0);
    EXPECT_EQ(boxes(), "Error finding configuration file\n\n'" + catalogue().string() + "'\n\nor\n\n'" + legacy().string()
                           + "':Warning\n");
    EXPECT_EQ(topicsSaved(), "Nozzles[]");
    EXPECT_TRUE(std::filesystem::is_empty(m_elsewhere.path()));
}

} // namespace

} // namespace lomarinstructioncreatortest
