/*
 * Checks the slabs that the paint surface wizard places in a preview separator for a given
 * workpiece, and the axis choice on its own. Box sizes the workpiece, BuildPreview fills the
 * preview and ends with a message box answered from the script, and Slabs collects the cubes
 * found.
 */
#include "Applications/Kelvane/scene/CWizardPaintSurface.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

namespace {

using kelvane::CWizardPaintSurface;

// The workpiece a box of that size; the preview's slabs as found in the separator.
class PaintSurfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SoDB::init(); }

    PaintSurfaceTest()
    {
        // Coin nodes start with a reference count of zero; this reference keeps them alive until
        // the destructor's unref.
        workpiece->ref();
        preview->ref();
    }
    ~PaintSurfaceTest() override
    {
        workpiece->unref();
        preview->unref();
    }

    void Box(float x, float y, float z)
    {
        auto* cube = new SoCube;
        cube->width = x;
        cube->height = y;
        cube->depth = z;
        workpiece->addChild(cube);
    }

    std::vector<const SoCube*> Slabs() const
    {
        // Children that are not cubes are passed over, so only slabs are counted.
        std::vector<const SoCube*> slabs;
        for (int index = 0; index < preview->getNumChildren(); ++index)
            if (const auto* cube = dynamic_cast<const SoCube*>(preview->getChild(index)))
                slabs.push_back(cube);
        return slabs;
    }

    platform::ScriptedPromptService prompts;
    SoSeparator* workpiece = new SoSeparator;
    SoSeparator* preview = new SoSeparator;
};

TEST_F(PaintSurfaceTest, SlabsStandAlongTheBoxesMainAxis)
{
    Box(2.0f, 0.5f, 0.3f);
    prompts.answerMessageBox(IDOK);
    EXPECT_EQ(CWizardPaintSurface().BuildPreview(workpiece, preview), 1);
    const std::vector<const SoCube*> slabs = Slabs();
    ASSERT_EQ(slabs.size(), 9u);
    // X is the longest side, so the slab is thin along X and keeps the box's full height and
    // depth.
    EXPECT_FLOAT_EQ(slabs[0]->width.getValue(), 0.005f);
    EXPECT_FLOAT_EQ(slabs[0]->height.getValue(), 0.5f);
    EXPECT_FLOAT_EQ(slabs[0]->depth.getValue(), 0.3f);
    EXPECT_EQ(prompts.prompts().back().text, "Ready");
}

TEST_F(PaintSurfaceTest, AShortBoxGetsNoSlabButTheMessage)
{
    // Even the longest side, 0.05, is too short for a slab. The call still returns 1 and reports
    // Ready; only the null workpiece gives 0.
    Box(0.05f, 0.02f, 0.01f);
    prompts.answerMessageBox(IDOK);
    EXPECT_EQ(CWizardPaintSurface().BuildPreview(workpiece, preview), 1);
    EXPECT_TRUE(Slabs().empty());
    EXPECT_EQ(prompts.prompts().back().text, "Ready");
    EXPECT_EQ(CWizardPaintSurface().BuildPreview(nullptr, preview), 0);
}

TEST_F(PaintSurfaceTest, MainAxisComparesSignedComponents)
{
    // Ties go to the earlier axis: (1, 1, 0.5) gives X. Signs count, so in (-5, 1, 0) the 1 beats
    // -5 and Y is chosen despite the larger magnitude along X.
    const std::pair<SbVec3f, SbVec3f> cases[] = {
        {SbVec3f(1, 1, 0.5f), SbVec3f(1, 0, 0)},
        {SbVec3f(-5, 1, 0), SbVec3f(0, 1, 0)},
        {SbVec3f(0, 1, 2), SbVec3f(0, 0, 1)},
    };
    for (const auto& [vector, axis] : cases)
        EXPECT_EQ(CWizardPaintSurface::GetMainAxis(vector), axis);
}

} // namespace
