#include "Applications/Kelvane/scene/PickCulledSeparator.h"

#include "Applications/Kelvane/scene/HoverPickAction.h"
#include "Applications/Kelvane/scene/LeanSeparator.h"
#include "Applications/Kelvane/scene/PickDepthBound.h"
#include "Applications/Kelvane/scene/PickWindow.h"

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoHandleEventAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/misc/SoState.h>

#include <algorithm>

namespace kelvane {

SO_NODE_SOURCE(PickCulledSeparator)

void PickCulledSeparator::initClass()
{
    if (getClassTypeId() == SoType::badType())
        SO_NODE_INIT_CLASS(PickCulledSeparator, SoSeparator, "Separator");
}

PickCulledSeparator::PickCulledSeparator()
{
    SO_NODE_CONSTRUCTOR(PickCulledSeparator);
    // Written as "Separator" without a field description, so saved and exported scenes read anywhere.
    isBuiltIn = TRUE;
}

PickCulledSeparator::~PickCulledSeparator() = default;

const char* PickCulledSeparator::getFileFormatName() const
{
    return "Separator";
}

void PickCulledSeparator::notify(SoNotList* list)
{
    m_bRunsValid = false;
    m_pDrawing.reset();
    SoSeparator::notify(list);
}

// A render along a path (a transparent shape drawn late, a highlight) still goes node by node. A frame drawn in
// slices draws the group whole here too: its slices stop before the group or after it, not within its arrays.
void PickCulledSeparator::GLRenderBelowPath(SoGLRenderAction* action)
{
    SoState* state = action->getState();
    state->push();
    Drawing().Draw(action, *this);
    state->pop();
}

const RoutineDrawing& PickCulledSeparator::Drawing()
{
    if (!m_pDrawing)
        m_pDrawing = std::make_unique<RoutineDrawing>(*this, LeadingSeparatorCount());
    return *m_pDrawing;
}

// The leading separator children are culled one by one; from the first child of another kind, which may change the
// state the children after it are seen in, the rest are culled together (a routine's name and its place and colour).
int PickCulledSeparator::LeadingSeparatorCount() const
{
    const int count = getNumChildren();
    int index = 0;
    while (index < count && (getChild(index)->isOfType(SoSeparator::getClassTypeId()) ||
                             getChild(index)->isOfType(LeanSeparator::getClassTypeId())))
        ++index;
    return index;
}

void PickCulledSeparator::MakeRuns()
{
    const std::vector<RoutineDrawing::ChildShapes>& children = Drawing().LeadingChildShapes();
    m_Runs.clear();
    for (std::size_t first = 0; first < children.size(); first += kRunLength) {
        std::optional<Run> run = Run();
        for (std::size_t index = first; index < std::min(first + kRunLength, children.size()) && run; ++index) {
            const RoutineDrawing::ChildShapes& child = children[index];
            if (child.anywhere) {
                run.reset();
            } else if (!child.bounds.isEmpty()) {
                run->box.extendBy(child.bounds);
                run->reachPixels = std::max(run->reachPixels, child.reachPixels);
            }
        }
        m_Runs.push_back(run);
    }
    m_bRunsValid = true;
}

// A routine's movements hold no node that takes an event: every mouse move, click or wheel step over the view went
// through all of them, seconds in a large program. An event sent along a path to a node that grabbed it still goes.
void PickCulledSeparator::handleEvent(SoHandleEventAction* action)
{
    if (action->getCurPathCode() == SoAction::IN_PATH)
        SoSeparator::handleEvent(action);
}

void PickCulledSeparator::rayPick(SoRayPickAction* action)
{
    int pathIndexCount = 0;
    const int* pathIndices = nullptr;
    if (pickCulling.getValue() == OFF || !action->hasWorldSpaceRay() ||
        action->getPathCode(pathIndexCount, pathIndices) != SoAction::NO_PATH) {
        SoSeparator::rayPick(action);
        return;
    }
    if (!m_bRunsValid)
        MakeRuns();
    SoState* state = action->getState();
    state->push();
    PickRuns(action);
    state->pop();
}

// A child's shapes move the action's object space into their own: the window is placed in this group's.
void PickCulledSeparator::PickRuns(SoRayPickAction* action)
{
    const int culledChildren = int(m_pDrawing->LeadingChildShapes().size());
    action->setObjectSpace();
    const PickWindow window(*action);
    const PickDepthBound depth(*action);
    for (std::size_t run = 0; run < m_Runs.size() && !action->hasTerminated(); ++run)
        if (!m_Runs[run] ||
            (!depth.LiesBehindNearest(m_Runs[run]->box) && window.IsNear(m_Runs[run]->box, m_Runs[run]->reachPixels))) {
            const int first = int(run) * kRunLength;
            PickRun(action, window, depth, first, std::min(first + kRunLength, culledChildren) - 1);
        }
    const RoutineDrawing::ChildShapes& tail = m_pDrawing->TailShapes();
    const bool tailNear =
        culledChildren < getNumChildren() && !IsBehindNearest(depth, tail) && IsNear(window, tail, true);
    if (tailNear && !action->hasTerminated())
        PickTail(action, culledChildren);
}

// The routine's name, of which the hover reads nothing: a crowd of routines' names under the pointer held it.
void PickCulledSeparator::PickTail(SoRayPickAction* action, int first)
{
    const auto pick = [this, action, first] { children->traverse(action, first, getNumChildren() - 1); };
    if (action->isOfType(HoverPickAction::getClassTypeId()))
        static_cast<HoverPickAction*>(action)->PickUnlessAnUnreadShapeWasMet(pick);
    else
        pick();
}

// A ray near the middle of a dense view meets the boxes of most runs of a large program, and of many of their
// children, whose strokes run across the view: few of their lines come near it. A click's pick keeps only the
// nearest point it meets, and once it has met one looks no more into what lies wholly behind it.
void PickCulledSeparator::PickRun(SoRayPickAction* action, const PickWindow& window, const PickDepthBound& depth,
                                  int first, int last)
{
    const std::vector<RoutineDrawing::ChildShapes>& shapes = m_pDrawing->LeadingChildShapes();
    const auto* hover = action->isOfType(HoverPickAction::getClassTypeId()) ? static_cast<HoverPickAction*>(action)
                                                                             : nullptr;
    for (int index = first; index <= last && !action->hasTerminated(); ++index) {
        const RoutineDrawing::ChildShapes& child = shapes[std::size_t(index)];
        const bool pathLines = hover == nullptr || !hover->HasMetAnUnreadShape();
        if (!IsBehindNearest(depth, child) && IsNear(window, child, pathLines))
            children->traverse(action, index, index);
    }
}

bool PickCulledSeparator::IsBehindNearest(const PickDepthBound& depth, const RoutineDrawing::ChildShapes& child)
{
    return !child.anywhere && depth.LiesBehindNearest(child.bounds);
}

// A child's points are its strips one after the other: the segments between them include the strips' own. Without
// its path lines, what the child draws beside its path is near where its box is.
bool PickCulledSeparator::IsNear(const PickWindow& window, const RoutineDrawing::ChildShapes& child,
                                 bool pathLines) const
{
    if (child.anywhere)
        return true;
    if (!window.IsNear(child.bounds, child.reachPixels))
        return false;
    const RoutineDrawing& drawing = *m_pDrawing;
    for (std::uint32_t anchor = child.anchorBegin; anchor < child.anchorEnd; ++anchor)
        if (window.IsNear(drawing.Anchor(anchor), child.reachPixels))
            return true;
    if (!pathLines)
        return !child.besidePath.isEmpty() && window.IsNear(child.besidePath, child.reachPixels);
    if (child.pointEnd > child.pointBegin &&
        window.IsNearPath(&drawing.Point(child.pointBegin), child.pointEnd - child.pointBegin))
        return true;
    return !child.box.isEmpty() && window.IsNear(child.box, child.reachPixels);
}

} // namespace kelvane
