// The catalogue file: topics and instructions in file order, saved back to the same element structure, UTF-8
// names kept, a failed write reported and the old file kept.

#include "Applications/Tools/LomarInstructionCreator/tests/CatalogueFixture.h"

#include "Platform/Files/SafeSave.h"
#include "Platform/Testing/BuildFolders.h"

namespace lomarinstructioncreatortest {

namespace {

using namespace kvshared;

const std::filesystem::path data = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

class CatalogueFile : public CatalogueFixture {};

// The expected outline keeps MoveL before MoveJ, so loading does not sort; sorting is left to the
// dialog's lists.
TEST_F(CatalogueFile, TwoTopicsOfThreeAndZeroInstructionsLoadInFileOrder)
{
    CLomarInstructions catalogue;
    ASSERT_TRUE(catalogue.Load(data / "two_topics.xml"));
    EXPECT_EQ(outline(catalogue), "Motion[MoveL,MoveJ,Düse]Painting[]");
    EXPECT_EQ(catalogue.GetTopics().GetAt(0L)->GetInstructions().GetAt(0L)->GetText(),
              "Moves the tool along a line.\nSecond line.");
    // The search ignores case beyond ASCII as well: "DÜSE" finds Düse.
    EXPECT_EQ(catalogue.GetTopics().GetAt(0L)->FindInstruction("DÜSE")->GetText(), "Öffnet die Düse.");
}

TEST_F(CatalogueFile, ARenamedTopicSavedReloadsWithTheSameStructure)
{
    CLomarInstructions catalogue;
    ASSERT_TRUE(catalogue.Load(data / "two_topics.xml"));
    catalogue.FindTopic("Painting")->SetName("Spritzdüse");
    const auto file = m_folder.file("LomarInstructions.xml");
    ASSERT_TRUE(catalogue.Save(file));
    std::string expected = structureOf(data / "two_topics.xml");
    // The 9 is the length of "=Painting", the equals sign and eight letters. Only this name may
    // differ between the two files; any other change to elements or order fails the comparison.
    expected.replace(expected.find("=Painting"), 9, "=Spritzdüse");
    EXPECT_EQ(structureOf(file), expected);
    CLomarInstructions reloaded;
    ASSERT_TRUE(reloaded.Load(file));
    EXPECT_EQ(outline(reloaded), "Motion[MoveL,MoveJ,Düse]Spritzdüse[]");
}

TEST_F(CatalogueFile, AMissingOrBrokenFileLoadsNothing)
{
    // Three ways to fail: no file, elements left unclosed, and a file of zero bytes. Each must
    // return false and leave the catalogue without topics.
    const std::filesystem::path files[] = {m_folder.file("missing.xml"), m_folder.write("broken.xml", "<LomarInstructions><Topic>"),
                                           m_folder.write("empty.xml", "")};
    for (const auto& file : files) {
        CLomarInstructions catalogue;
        EXPECT_FALSE(catalogue.Load(file)) << file;
        EXPECT_EQ(catalogue.GetTopics().GetCount(), 0) << file;
    }
}

TEST_F(CatalogueFile, AnotherRootElementAndMissingNamesLoadAsTheyRead)
{
    CLomarInstructions other;
    // Well-formed XML counts as loaded even under a foreign root, but the topic below that root is
    // not picked up.
    EXPECT_TRUE(other.Load(m_folder.write("other.xml", "<Other><Topic><Name>A</Name></Topic></Other>")));
    EXPECT_EQ(other.GetTopics().GetCount(), 0);
    CLomarInstructions unnamed;
    EXPECT_TRUE(unnamed.Load(m_folder.write(
        "unnamed.xml", "<LomarInstructions><Topic><Instruction><Text>t</Text></Instruction></Topic></LomarInstructions>")));
    // One unnamed topic holding one unnamed instruction also prints as "[]"; a catalogue without
    // topics would print as an empty string.
    EXPECT_EQ(outline(unnamed), "[]");
}

// The count shows that nothing is cut off, and the last name, I9999 at index 9999, that the order
// holds to the end.
TEST_F(CatalogueFile, ATopicOfTenThousandInstructionsLoadsWhole)
{
    std::string text = "<LomarInstructions><Topic><Name>Many</Name>";
    for (int index = 0; index < 10000; ++index)
        text += "<Instruction><Name>I" + std::to_string(index) + "</Name><Text>t</Text></Instruction>";
    CLomarInstructions catalogue;
    ASSERT_TRUE(catalogue.Load(m_folder.write("many.xml", text + "</Topic></LomarInstructions>")));
    auto& instructions = catalogue.GetTopics().GetAt(0L)->GetInstructions();
    ASSERT_EQ(instructions.GetCount(), 10000);
    EXPECT_EQ(instructions.GetAt(9999L)->GetName(), "I9999");
}

TEST_F(CatalogueFile, AnEmptyCatalogueSavesNoTopic)
{
    const auto file = m_folder.file("LomarInstructions.xml");
    ASSERT_TRUE(CLomarInstructions().Save(file));
    EXPECT_EQ(structureOf(file).find("Topic"), std::string::npos);
    CLomarInstructions reloaded;
    // An empty catalogue loads successfully, unlike the broken files above, although both end with
    // zero topics.
    EXPECT_TRUE(reloaded.Load(file));
    EXPECT_EQ(reloaded.GetTopics().GetCount(), 0);
}

TEST_F(CatalogueFile, ASaveThatCannotWriteFailsAndKeepsTheOldFile)
{
    const auto file = m_folder.write("LomarInstructions.xml", "<LomarInstructions/>");
    // Taking away write permission makes the save fail. The ASSERT below confirms the file counts
    // as read-only, so the test cannot pass for another reason.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    ASSERT_TRUE(platform::SafeSave::isReadOnly(file));
    CLomarInstructions catalogue;
    catalogue.GetTopics().AddTail(new CLomarInstructionsMainTopic("Motion"));
    EXPECT_FALSE(catalogue.Save(file));
    // The old content must survive whole, neither emptied nor partly overwritten.
    EXPECT_EQ(testing_support::TemporaryFolder::read(file), "<LomarInstructions/>");
    // Saving does not create a missing parent folder; it fails.
    EXPECT_FALSE(catalogue.Save(m_folder.file("no such folder/LomarInstructions.xml")));
}

} // namespace

} // namespace lomarinstructioncreatortest
