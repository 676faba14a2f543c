// The instruction guide over the real XML document server: topics and instructions in their sorted lists, names
// matched without regard to case, the template inserted at the caret line with a full parse, and the trace
// lines of a missing catalogue, read at the bar's first show.

#include "Applications/Kelvane/shell/tests/TextEditingFixture.h"

#include "Applications/Kelvane/shell/CLomarInstructionGuideToolBox.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <QComboBox>
#include <QListWidget>

namespace text_editing_testing {

namespace {

using namespace kelvane;

const std::filesystem::path dataFolder = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

// Each test builds its guide with Make, since the helpers below read it without a null check.
// Trace lines land in traces through the callback handed to the guide.
class InstructionGuideTest : public TextEditingTest {
protected:
    // Takes the bar through construction, OnCreate and its first show, which is when the catalogue
    // in the folder is read. A second call replaces the guide but keeps the collected traces, so a
    // test that calls it twice clears them in between.
    void Make(const std::filesystem::path& folder)
    {
        guide = std::make_unique<CLomarInstructionGuideToolBox>(
            *frame, *frame, nullptr, [this](LONG type, const std::string& line) { traces.push_back({type, line}); });
        guide->OnCreate(folder);
        guide->show();
    }

    std::vector<std::string> Topics()
    {
        std::vector<std::string> names;
        for (int index = 0; index < guide->TopicBox().count(); ++index)
            names.push_back(guide->TopicBox().itemText(index).toStdString());
        return names;
    }

    std::vector<std::string> Instructions()
    {
        std::vector<std::string> names;
        for (int row = 0; row < guide->InstructionList().count(); ++row)
            names.push_back(guide->InstructionList().item(row)->text().toStdString());
        return names;
    }

    // Gives an empty string when no row is current, so a test can compare without a null check.
    std::string CurrentInstruction()
    {
        const QListWidgetItem* item = guide->InstructionList().currentItem();
        return item ? item->text().toStdString() : std::string();
    }

    // findText matches case by default, so "motion" picks the entry after "Motion". The handler is
    // called directly, so the instruction list follows whether or not the index change reaches the
    // guide by itself.
    void ChooseTopic(const char* name)
    {
        guide->TopicBox().setCurrentIndex(guide->TopicBox().findText(name));
        guide->OnTopicChanged();
    }

    std::unique_ptr<CLomarInstructionGuideToolBox> guide;
    std::vector<std::pair<LONG, std::string>> traces;
};

TEST_F(InstructionGuideTest, TheFirstShowSelectsTheFirstTopicInAlphabeticalOrder)
{
    Make(dataFolder / "guide_catalogue");
    EXPECT_TRUE(traces.empty());
    // Both spellings stay in the box, and the order disregards case: by plain character codes
    // "motion" would stand behind "Zero".
    EXPECT_EQ(Topics(), (std::vector<std::string>{"IO", "Motion", "motion", "Zero"}));
    EXPECT_EQ(guide->TopicBox().currentText().toStdString(), "IO");
    EXPECT_EQ(Instructions(), std::vector<std::string>{"WaitTime"});
    EXPECT_EQ(CurrentInstruction(), "WaitTime");
}

TEST_F(InstructionGuideTest, TopicsMatchWithoutCaseAndTheFirstInFileOrderWins)
{
    Make(dataFolder / "guide_catalogue");
    ChooseTopic("motion");
    EXPECT_EQ(Instructions(), (std::vector<std::string>{"AccSet", "MoveL"}));
    EXPECT_EQ(CurrentInstruction(), "AccSet");
    // The lower-case entry was chosen, yet the status shows the spelling of the topic that comes
    // first in the file.
    EXPECT_EQ(frame->statusTexts.back(), "Motion");
    ChooseTopic("Zero");
    // A topic without instructions must also clear the rows and the current item left by the topic
    // before it.
    EXPECT_TRUE(Instructions().empty());
    EXPECT_EQ(guide->InstructionList().currentItem(), nullptr);
}

TEST_F(InstructionGuideTest, ADoubleClickInsertsTheTemplateAtTheCaretLineAndParsesAll)
{
    Load("MODULE Main\r\nPROC main()\r\n    MoveJ p1,v500,z80,tool0;\r\nENDPROC\r\nENDMODULE\r\n");
    Make(dataFolder / "guide_catalogue");
    ChooseTopic("Motion");
    // Row 1 is MoveL, because the sorted list of this topic is AccSet, MoveL.
    guide->InstructionList().setCurrentRow(1);
    document->textpane.SetCaretPos(6, 2);
    guide->OnInstructionDoubleClick();
    EXPECT_EQ(Line(2), "    MoveL p10,v500,z80,tool0;");
    EXPECT_EQ(Line(3), "    MoveJ p1,v500,z80,tool0;");
    EXPECT_EQ(document->parser.calls.back(), "ParseAll(0)");
    EXPECT_EQ(ModelDump(), FreshParseDump());
}

TEST_F(InstructionGuideTest, AMissingOrMalformedCatalogueLeavesEmptyLists)
{
    const testing_support::TemporaryFolder empty;
    Make(empty.path());
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].first, 1);
    EXPECT_EQ(traces[0].second, "int CLomarInstructionGuideToolBox::OnCreate(LPCREATESTRUCT): Failed to locate "
                                "LomarInstructions.dat at " +
                                    (empty.path() / "LomarInstructions.xml").string());
    EXPECT_TRUE(Topics().empty());

    traces.clear();
    // Malformed XML leaves the lists just as empty as a missing file, but without a trace line.
    Make(dataFolder / "guide_malformed");
    EXPECT_TRUE(traces.empty());
    EXPECT_TRUE(Topics().empty());
    // With no current instruction the double click has nothing to insert; the test asks that the
    // call returns.
    guide->OnInstructionDoubleClick();
}

TEST_F(InstructionGuideTest, TheCatalogueIsReadOnceAtTheFirstShowAndNotWhileTheBarIsHidden)
{
    const testing_support::TemporaryFolder empty;
    // Make is not used here because the traces must be looked at between OnCreate and the first
    // show.
    guide = std::make_unique<CLomarInstructionGuideToolBox>(
        *frame, *frame, nullptr, [this](LONG type, const std::string& line) { traces.push_back({type, line}); });
    guide->OnCreate(empty.path());
    EXPECT_TRUE(traces.empty());
    guide->show();
    guide->hide();
    guide->show();
    // Showing the bar again does not repeat the read, even though the first one failed.
    EXPECT_EQ(traces.size(), 1u);
}

} // namespace

} // namespace text_editing_testing
