// The station dialog run from the configure factory dialog: a new station's file, the refusals, and a failed
// write that keeps the dialog open and leaves nothing behind.

#include "PlantreeFixture.h"

#include <filesystem>

namespace qorplantreetest {

namespace {

class StationDialog : public Plantree {
protected:
    // Add Station in the configure dialog, the station dialog answered by act.
    void addStation(const std::function<void(QDialog&)>& act, const std::string& factoryRoot = {})
    {
        const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
        command->put_FactoryRoot(text(factoryRoot.empty() ? root() : factoryRoot));
        whenShown("CDlgConfigureFactory", [act](QDialog& dialog) {
            whenShown("CDlgAddStation", act);
            click(dialog, "addStation");
            click(dialog, "ok");
        });
        EXPECT_EQ(command->ConfigureFactory(), S_OK);
    }
};

TEST_F(StationDialog, AddWritesTheNameAndTheSpeedInTheNewFolder)
{
    addStation([](QDialog& dialog) {
        type(dialog, "name", "Line 2");
        type(dialog, "speed", "250");
        click(dialog, "ok");
    });
    const std::string written = read(root() + "Line 2/Station.xml");
    EXPECT_NE(written.find("<Name>Line 2</Name>"), std::string::npos) << written;
    EXPECT_NE(written.find("<Speed>250.000</Speed>"), std::string::npos) << written;
}

struct Refusal {
    const char* name;
    const char* folder;
    const char* message;
};

class StationRefusal : public StationDialog, public testing::WithParamInterface<Refusal> {};

TEST_P(StationRefusal, LeavesTheDialogOpenAndWritesNothing)
{
    const Refusal refusal = GetParam();
    m_prompts.answerMessageBox(IDOK);
    addStation([refusal](QDialog& dialog) {
        type(dialog, "name", refusal.name);
        type(dialog, "folder", refusal.folder);
        click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "cancel");
    });
    EXPECT_EQ(lastPrompt(), refusal.message);
    EXPECT_FALSE(std::filesystem::exists(root() + "New"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StationRefusal,
    testing::Values(Refusal{"line 1", "New", "Station excists"}, Refusal{"Line 9", "S2", "Folder excists"},
                    Refusal{"Line 9", "a:b", "The folder contains an illegal character (\\/:*?\"<>|)"},
                    Refusal{"Line 9", "..", "The folder contains an illegal character (\\/:*?\"<>|)"},
                    Refusal{"", "", "Please fill out the name and then folder"}));

// The tests run with rights that no folder refuses, so a root that is a file stands for an unwritable one.
TEST_F(StationDialog, AFailedWriteNamesThePathKeepsTheDialogAndLeavesNoFolder)
{
    m_prompts.answerMessageBox(IDOK);
    addStation(
        [](QDialog& dialog) {
            type(dialog, "name", "Line 2");
            click(dialog, "ok");
            EXPECT_TRUE(dialog.isVisible());
            click(dialog, "cancel");
        },
        root() + "notes.txt");
    EXPECT_NE(lastPrompt().find(root() + "notes.txt/Line 2"), std::string::npos) << lastPrompt();
    EXPECT_EQ(read(root() + "notes.txt"), "not a station");
}

} // namespace

} // namespace qorplantreetest
