// Topics and instructions found and removed by name, letter case ignored, the earlier of two names that
// differ only in case first.

#include "Applications/Tools/LomarInstructionCreator/tests/CatalogueFixture.h"

namespace lomarinstructioncreatortest {

namespace {

using namespace kvshared;

// Holds four topics, two of them differing only in case, each with the instructions MoveL, movel
// and MoveJ. GoogleTest builds the fixture anew for each test, so removals in one test do not
// reach the next.
class CatalogueModel : public testing::Test {
protected:
    CatalogueModel()
    {
        // The tests rely on the positions this order gives: Motion 0, Düse 1, motion 2, Painting
        // 3.
        for (const char* name : {"Motion", "Düse", "motion", "Painting"}) {
            auto* topic = new CLomarInstructionsMainTopic(name);
            for (const char* instruction : {"MoveL", "movel", "MoveJ"})
                topic->GetInstructions().AddTail(new CLomarInstructionsInstruction(instruction, name));
            m_catalogue.GetTopics().AddTail(topic);
        }
    }

    std::string names()
    {
        std::string out;
        auto& topics = m_catalogue.GetTopics();
        for (long index = 0; index < topics.GetCount(); ++index)
            out += (index ? "," : "") + topics.GetAt(index)->GetName();
        return out;
    }

    CLomarInstructions m_catalogue;
};

TEST_F(CatalogueModel, FindsTheEarlierOfNamesDifferingInCase)
{
    struct Case {
        const char* wanted;
        long position;
    };
    // Position -1 stands for no match. "Paint" shows that the start of a name is not enough, and
    // "DÜSE" that case is also ignored for letters outside ASCII.
    const Case cases[] = {{"MOTION", 0}, {"motion", 0}, {"DÜSE", 1}, {"painting", 3}, {"Paint", -1}, {"", -1}};
    for (const Case& c : cases) {
        auto* expected = c.position < 0 ? nullptr : m_catalogue.GetTopics().GetAt(c.position);
        EXPECT_EQ(m_catalogue.FindTopic(c.wanted), expected) << c.wanted;
    }
    auto* topic = m_catalogue.GetTopics().GetAt(0L);
    EXPECT_EQ(topic->FindInstruction("MOVEL"), topic->GetInstructions().GetAt(0L));
    EXPECT_EQ(topic->FindInstruction("movej"), topic->GetInstructions().GetAt(2L));
    EXPECT_EQ(topic->FindInstruction("Move"), nullptr);
}

TEST_F(CatalogueModel, RemovesOnlyTheEarlierOfNamesDifferingInCase)
{
    m_catalogue.RemoveTopic("MOTION");
    EXPECT_EQ(names(), "Düse,motion,Painting");
    m_catalogue.RemoveTopic("nothing");
    EXPECT_EQ(m_catalogue.GetTopics().GetCount(), 3);
    // With Motion gone, position 1 holds the lower-case motion. Removing MOVEL there takes its
    // MoveL and leaves movel and MoveJ.
    auto* topic = m_catalogue.GetTopics().GetAt(1L);
    topic->RemoveInstruction("MOVEL");
    ASSERT_EQ(topic->GetInstructions().GetCount(), 2);
    EXPECT_EQ(topic->GetInstructions().GetAt(0L)->GetName(), "movel");
}

TEST_F(CatalogueModel, PositionsBeyondTheEndYieldNothingAndCreateNothing)
{
    EXPECT_EQ(m_catalogue.GetTopics().GetAt(7L), nullptr);
    EXPECT_EQ(m_catalogue.GetTopics().GetCount(), 4);
    // Motion is listed twice because each call removes one topic: the first takes Motion, the
    // second motion, which empties the list.
    for (const char* name : {"Motion", "Düse", "Motion", "Painting"})
        m_catalogue.RemoveTopic(name);
    EXPECT_EQ(m_catalogue.GetTopics().GetCount(), 0);
    EXPECT_EQ(m_catalogue.GetTopics().GetAt(0L), nullptr);
    EXPECT_EQ(m_catalogue.GetTopics().GetHeadPosition(), nullptr);
}

} // namespace

} // namespace lomarinstructioncreatortest
