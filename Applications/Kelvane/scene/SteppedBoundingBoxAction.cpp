#include "Applications/Kelvane/scene/SteppedBoundingBoxAction.h"

#include "Applications/Kelvane/scene/LeanSeparator.h"

#include <Inventor/SoFullPath.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/misc/SoState.h>

namespace kelvane {

SO_ACTION_SOURCE(SteppedBoundingBoxAction);

void SteppedBoundingBoxAction::initClass()
{
    if (getClassTypeId() != SoType::badType())
        return;
    SO_ACTION_INIT_CLASS(SteppedBoundingBoxAction, SoGetBoundingBoxAction);
    SO_ACTION_ADD_METHOD(SoNode, &SteppedBoundingBoxAction::VisitNode);
}

SteppedBoundingBoxAction::SteppedBoundingBoxAction(const SbViewportRegion& region) : SoGetBoundingBoxAction(region)
{
    initClass();
    SO_ACTION_CONSTRUCTOR(SteppedBoundingBoxAction);
}

SteppedBoundingBoxAction::~SteppedBoundingBoxAction() = default;

bool SteppedBoundingBoxAction::MeasureStep(SoNode* root, std::chrono::steady_clock::duration time, unsigned nodes)
{
    m_stepTime = time;
    m_stepNodeLimit = nodes;
    m_bResuming = m_stop.IsSet();
    m_bStopped = false;
    m_wholeGroupDepth = 0;
    m_stepBegan = std::chrono::steady_clock::now();
    m_stepNodes = 0;
    apply(root);
    if (!getBoundingBox().isEmpty())
        m_measured.extendBy(getBoundingBox());
    if (!m_bStopped)
        m_stop.Clear();
    return !m_bStopped;
}

void SteppedBoundingBoxAction::VisitNode(SoAction* action, SoNode* node)
{
    auto& self = *static_cast<SteppedBoundingBoxAction*>(action);
    if (self.m_wholeGroupDepth == 0) {
        const auto& path = static_cast<const SoFullPath&>(*action->getCurPath());
        const Visit visit = self.VisitAt(path, *node);
        // A separator above a node left out must not keep the box of what it met as the box of all it holds.
        if (visit != Visit::measure)
            SoCacheElement::invalidate(action->getState());
        if (visit == Visit::stop) {
            self.m_stop.Set(path);
            self.m_bStopped = true;
            self.setTerminated(TRUE);
        }
        if (visit != Visit::measure)
            return;
    }
    const int whole = node->isOfType(LeanSeparator::getClassTypeId()) ? 1 : 0;
    self.m_wholeGroupDepth += whole;
    SoNode::getBoundingBoxS(action, node);
    self.m_wholeGroupDepth -= whole;
}

// On its way back to the stop a step leaves out what the steps before measured, except what sets how the nodes after
// it are measured; from the stop on it measures until its time is spent.
SteppedBoundingBoxAction::Visit SteppedBoundingBoxAction::VisitAt(const SoFullPath& path, const SoNode& node)
{
    if (m_bResuming) {
        if (m_stop.StepAt(path) != SliceStopPoint::Step::reached)
            return m_stop.LiesBefore(path) && !node.affectsState() ? Visit::skip : Visit::measure;
        m_bResuming = false;
        m_stepBegan = std::chrono::steady_clock::now();
    }
    return StepIsSpent() ? Visit::stop : Visit::measure;
}

// The first new node of a step is always measured, so that every step goes on however long its way back was.
bool SteppedBoundingBoxAction::StepIsSpent()
{
    return ++m_stepNodes > 1 &&
           (m_stepNodes > m_stepNodeLimit || std::chrono::steady_clock::now() - m_stepBegan >= m_stepTime);
}

} // namespace kelvane
