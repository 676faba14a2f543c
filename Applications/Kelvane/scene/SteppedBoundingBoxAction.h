#pragma once
// The box of a scene too large to be measured between two of the window's events (a million-line program's, while
// its first drawing is under way, for View All or the viewer's clipping planes): measured in steps, each a traversal of the whole scene that stops
// once its time is spent and keeps where it stopped, the next going back there past what the steps before measured.
// The box is the union of the steps' boxes, as one traversal measures it: nothing is changed in the scene between
// the steps. The steps stop and resume only between the small groups of a movement (and above them), measuring each
// whole: such a group keeps the box its traversal measured for picks, and must not keep a part of it. A separator
// above the stop keeps no box cache of a step.

#include "Applications/Kelvane/scene/SliceStopPoint.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSubAction.h>

#include <chrono>

class SoFullPath;

namespace kelvane {

class SteppedBoundingBoxAction : public SoGetBoundingBoxAction {
    SO_ACTION_HEADER(SteppedBoundingBoxAction);

public:
    static void initClass();
    explicit SteppedBoundingBoxAction(const SbViewportRegion& region);
    ~SteppedBoundingBoxAction() override;

    // Measures the scene under root from where the last step stopped, for so long and so many nodes at most: true
    // once the scene has been measured to its end.
    bool MeasureStep(SoNode* root, std::chrono::steady_clock::duration time, unsigned nodes);
    // What the steps have measured.
    const SbBox3f& MeasuredBox() const { return m_measured; }

private:
    enum class Visit { measure, skip, stop };

    static void VisitNode(SoAction* action, SoNode* node);
    Visit VisitAt(const SoFullPath& path, const SoNode& node);
    bool StepIsSpent();

    std::chrono::steady_clock::duration m_stepTime{};
    unsigned m_stepNodeLimit = 0;
    SliceStopPoint m_stop;
    bool m_bResuming = false;
    bool m_bStopped = false;
    int m_wholeGroupDepth = 0;
    std::chrono::steady_clock::time_point m_stepBegan;
    unsigned m_stepNodes = 0;
    SbBox3f m_measured;
};

} // namespace kelvane
