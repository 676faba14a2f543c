#include "Applications/Kelvane/scene/SliceStopPoint.h"

#include "Applications/Kelvane/scene/ResumableSeparator.h"

#include <Inventor/SoDB.h>
#include <Inventor/misc/SoTempPath.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Named, as the scene tests are compiled in batches whose unnamed namespaces meet.
namespace slicestoppointtest {

using kelvane::SliceStopPoint;
using Step = SliceStopPoint::Step;

// A scene with a group whose material reaches the nodes after it, and separators that keep theirs:
//   root: [0] group [0] material [1] separator [0] cube [1] cube
//         [1] separator [0] separator [0] cube [1] cube
//                       [1] cube
//         [2] cube
class SliceStopPointTest : public testing::Test {
protected:
    void SetUp() override
    {
        SoDB::init();
        m_root = new SoSeparator;
        m_root->ref();
        auto* group = new SoGroup;
        group->addChild(new SoMaterial);
        group->addChild(Separator(2));
        m_root->addChild(group);
        auto* outer = Separator(0);
        outer->addChild(Separator(2));
        outer->addChild(new SoCube);
        m_root->addChild(outer);
        m_root->addChild(new SoCube);
    }
    void TearDown() override
    {
        m_paths.clear();
        m_root->unref();
    }

    static SoSeparator* Separator(int cubes)
    {
        auto* separator = new SoSeparator;
        for (int cube = 0; cube < cubes; ++cube)
            separator->addChild(new SoCube);
        return separator;
    }

    // The path from the root through the children of these indices, of the kind the render action keeps.
    const SoTempPath& PathTo(std::initializer_list<int> indices)
    {
        auto path = std::make_unique<SoTempPath>(4);
        path->setHead(m_root);
        for (const int index : indices)
            path->append(index);
        m_paths.push_back(std::move(path));
        return *m_paths.back();
    }

    static std::string Name(Step step)
    {
        switch (step) {
        case Step::draw: return "draw";
        case Step::skip: return "skip";
        case Step::reached: return "reached";
        }
        return "?";
    }

    // What the way back to the stop does at the node the path leads to.
    struct Case {
        std::initializer_list<int> stop;
        std::initializer_list<int> at;
        Step step;
        const char* why;
    };

    template <std::size_t count>
    void ExpectSteps(const Case (&cases)[count])
    {
        for (const Case& test : cases) {
            SliceStopPoint stop;
            stop.Set(PathTo(test.stop));
            EXPECT_EQ(Name(stop.StepAt(PathTo(test.at))), Name(test.step)) << test.why;
        }
    }

    SoSeparator* m_root = nullptr;
    std::vector<std::unique_ptr<SoTempPath>> m_paths;
};

// The way back to a stop: what was drawn whole inside a separator is left out, what sets the nodes after it and
// what holds the stop are drawn, and from the stop on all is new.
TEST_F(SliceStopPointTest, TheWayBackToTheStopLeavesOutTheSeparatorsDrawnBefore)
{
    const Case cases[] = {
        {{1, 0, 1}, {0}, Step::draw, "a group before the stop, in a group holding the stop"},
        {{1, 0, 1}, {0, 0}, Step::draw, "a material that sets what follows its group"},
        {{1, 0, 1}, {0, 1}, Step::draw, "a separator in a group that sets what follows it"},
        {{1, 0, 1}, {0, 1, 0}, Step::skip, "the first shape of a separator drawn whole before"},
        {{1, 0, 1}, {0, 1, 1}, Step::skip, "a later shape of a separator drawn whole before"},
        {{1, 0, 1}, {1}, Step::draw, "the separator holding the stop"},
        {{1, 0, 1}, {1, 0}, Step::draw, "the separator the stop is in"},
        {{1, 0, 1}, {1, 0, 0}, Step::draw, "a shape beside the stop, drawn again"},
        {{1, 0, 1}, {1, 0, 1}, Step::reached, "the stop"},
        {{1, 0, 1}, {1, 1}, Step::reached, "after the stop"},
        {{1, 0, 1}, {2}, Step::reached, "after the stop's separators"},
        {{2}, {1, 0}, Step::skip, "a separator in a separator drawn whole before"},
        {{2}, {1, 0, 1}, Step::skip, "a shape deep in a separator drawn whole before"},
        {{1}, {1, 0}, Step::reached, "below the stop's node, which the slice did not draw"},
    };
    ExpectSteps(cases);
}

// A group that goes on after a child left out lets the way back leave out each separator drawn whole before it, one
// by one; in Coin's separator or group, which would end there, they are drawn again.
TEST_F(SliceStopPointTest, TheWayBackLeavesOutTheChildrenOfAResumableSeparatorOneByOne)
{
    // root: ... [3] resumable separator [0] material [1] separator [0] cube [2] separator [0] cube [1] cube
    //           [4] separator, its children as [3]'s
    //           [5] group, its children as [3]'s
    for (SoGroup* group : {static_cast<SoGroup*>(kelvane::ResumableSeparator::New(nullptr)),
                           static_cast<SoGroup*>(Separator(0)), new SoGroup}) {
        group->addChild(new SoMaterial);
        group->addChild(Separator(1));
        group->addChild(Separator(2));
        m_root->addChild(group);
    }
    const Case cases[] = {
        {{3, 2, 1}, {3, 0}, Step::draw, "a material before the stop"},
        {{3, 2, 1}, {3, 1}, Step::skip, "a separator drawn whole before, in a group that goes on after it"},
        {{3, 2, 1}, {3, 2}, Step::draw, "the separator holding the stop"},
        {{4, 2, 1}, {4, 1}, Step::draw, "a separator drawn whole before, in a separator that would end there"},
        {{5, 2, 1}, {5, 1}, Step::draw, "a separator drawn whole before, in a group that would end there"},
    };
    ExpectSteps(cases);
}

TEST_F(SliceStopPointTest, AClearedStopIsNotSet)
{
    SliceStopPoint stop;
    EXPECT_FALSE(stop.IsSet());
    stop.Set(PathTo({2}));
    EXPECT_TRUE(stop.IsSet());
    stop.Clear();
    EXPECT_FALSE(stop.IsSet());
}

} // namespace slicestoppointtest
