#pragma once

#include "Applications/Kelvane/scene/RoutineDrawing.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSubNode.h>

#include <memory>
#include <optional>
#include <vector>

namespace kelvane {

class PickDepthBound;
class PickWindow;

// A separator holding very many separator children (a routine's movements), which a pick would otherwise
// test one by one: from the points its children draw, kept between frames (RoutineDrawing), the pick passes the runs
// of children whose box it misses and, within a run, the children whose lines, names, markers and other shapes do not
// come near the ray on the window (a name by as far as its letters reach on the screen). Each child keeps its
// own index in this group, which the pick paths are read by, and the node is written to files as a plain separator.
// A frame draws the group from those arrays rather than node by node: a large program's frame made millions of GL
// calls, one line strip, bitmap or state change at a time.
class PickCulledSeparator : public SoSeparator {
    SO_NODE_HEADER(PickCulledSeparator);

public:
    static constexpr int kRunLength = 16;

    static void initClass();
    PickCulledSeparator();

    void GLRenderBelowPath(SoGLRenderAction* action) override;
    void rayPick(SoRayPickAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void notify(SoNotList* list) override;

protected:
    const char* getFileFormatName() const override;

private:
    ~PickCulledSeparator() override;
    int LeadingSeparatorCount() const;
    const RoutineDrawing& Drawing();
    void MakeRuns();
    void PickRuns(SoRayPickAction* action);
    void PickRun(SoRayPickAction* action, const PickWindow& window, const PickDepthBound& depth, int first, int last);
    void PickTail(SoRayPickAction* action, int first);
    static bool IsBehindNearest(const PickDepthBound& depth, const RoutineDrawing::ChildShapes& child);
    // Whether the pick looks into the child; where it takes no path line, only at what lies beside the path.
    bool IsNear(const PickWindow& window, const RoutineDrawing::ChildShapes& child, bool pathLines) const;

    // Made by the first frame or pick after a change below the group.
    std::unique_ptr<RoutineDrawing> m_pDrawing;
    // Of each run of kRunLength children: the box of what a pick may meet of them and how far their names reach
    // beyond it on the screen, or none when one of them may be met anywhere.
    struct Run {
        SbBox3f box;
        float reachPixels = 0;
    };
    std::vector<std::optional<Run>> m_Runs;
    bool m_bRunsValid = false;
};

} // namespace kelvane
