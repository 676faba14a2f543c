#include "Applications/Kelvane/scene/PickCulledSeparator.h"

#include "Applications/Kelvane/scene/LeanSeparator.h"
#include "Applications/Kelvane/scene/RoutineDrawing.h"
#include "Applications/Kelvane/scene/SceneDocumentParts.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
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
    if (!m_pDrawing)
        m_pDrawing = std::make_unique<RoutineDrawing>(*this, LeadingSeparatorCount());
    SoState* state = action->getState();
    state->push();
    m_pDrawing->Draw(action, *this);
    state->pop();
}

// Only the leading separator children are culled by runs: a child of another kind may change the state the
// children after it are seen in, which the run boxes, measured in this group's own space, do not know.
int PickCulledSeparator::LeadingSeparatorCount() const
{
    const int count = getNumChildren();
    int index = 0;
    while (index < count && (getChild(index)->isOfType(SoSeparator::getClassTypeId()) ||
                             getChild(index)->isOfType(LeanSeparator::getClassTypeId())))
        ++index;
    return index;
}

void PickCulledSeparator::MeasureRuns()
{
    SoGetBoundingBoxAction measure{SbViewportRegion()};
    m_bMeasuring = true;
    measure.apply(this);
    m_bMeasuring = false;
    m_bRunsValid = true;
}

void PickCulledSeparator::MeasureRuns(SoGetBoundingBoxAction* action)
{
    m_nCulledChildren = LeadingSeparatorCount();
    m_Runs.clear();
    for (int first = 0; first < m_nCulledChildren; first += kRunLength) {
        action->getXfBoundingBox().makeEmpty();
        const int last = std::min(first + kRunLength, m_nCulledChildren) - 1;
        children->traverse(action, first, last);
        Run run{action->getXfBoundingBox().project(), {}};
        for (int index = first; index <= last; ++index)
            if (SceneDocumentParts::HoldsScreenSizedText(*getChild(index)))
                run.screenSizedChildren.push_back(index);
        m_Runs.push_back(std::move(run));
    }
}

void PickCulledSeparator::getBoundingBox(SoGetBoundingBoxAction* action)
{
    if (m_bMeasuring)
        MeasureRuns(action);
    else
        SoSeparator::getBoundingBox(action);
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
        MeasureRuns();
    SoState* state = action->getState();
    state->push();
    PickRuns(action);
    state->pop();
}

void PickCulledSeparator::PickRuns(SoRayPickAction* action)
{
    for (std::size_t run = 0; run < m_Runs.size() && !action->hasTerminated(); ++run) {
        // A child's shapes move the action's object space into their own; bring it back to this group's.
        action->setObjectSpace();
        if (action->intersect(m_Runs[run].box, TRUE)) {
            const int first = int(run) * kRunLength;
            children->traverse(action, first, std::min(first + kRunLength, m_nCulledChildren) - 1);
            continue;
        }
        for (const int index : m_Runs[run].screenSizedChildren)
            children->traverse(action, index, index);
    }
    if (m_nCulledChildren < getNumChildren() && !action->hasTerminated())
        children->traverse(action, m_nCulledChildren, getNumChildren() - 1);
}

} // namespace kelvane
