#pragma once

#include <Inventor/SbBox3f.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSubNode.h>

#include <memory>
#include <vector>

namespace kelvane {

class RoutineDrawing;

// A separator holding very many separator children (a routine's movements), which a pick would otherwise
// test one by one: runs of consecutive children share a cached bounding box, so a pick ray that misses a run
// skips all of it but the children holding names, which take a size on the screen and are looked into alone. Each child keeps its own index in this group, which the pick paths are read by, and the
// node is written to files as a plain separator. A frame draws the group from what its children draw, kept in
// arrays between frames (RoutineDrawing) rather than node by node: a large program's frame made millions of GL
// calls, one line strip, bitmap or state change at a time.
class PickCulledSeparator : public SoSeparator {
    SO_NODE_HEADER(PickCulledSeparator);

public:
    static constexpr int kRunLength = 128;

    static void initClass();
    PickCulledSeparator();

    void GLRenderBelowPath(SoGLRenderAction* action) override;
    void rayPick(SoRayPickAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void notify(SoNotList* list) override;

protected:
    const char* getFileFormatName() const override;

private:
    struct Run {
        SbBox3f box;
        // Children holding text of a size on the screen, which a ray beside the box may still meet: they are looked
        // into alone, not with the whole run.
        std::vector<int> screenSizedChildren;
    };

    ~PickCulledSeparator() override;
    int LeadingSeparatorCount() const;
    void MeasureRuns();
    void MeasureRuns(SoGetBoundingBoxAction* action);
    void PickRuns(SoRayPickAction* action);

    // Made by the first frame after a change below the group.
    std::unique_ptr<RoutineDrawing> m_pDrawing;
    std::vector<Run> m_Runs;
    int m_nCulledChildren = 0;
    bool m_bRunsValid = false;
    bool m_bMeasuring = false;
};

} // namespace kelvane
