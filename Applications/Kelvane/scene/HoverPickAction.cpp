/*
 * Narrows a ray pick by what the current traversal has already met, kept in a flag and a set of
 * boxes that start afresh with each traversal.
 */
#include "Applications/Kelvane/scene/HoverPickAction.h"

namespace kelvane {

SO_ACTION_SOURCE(HoverPickAction)

void HoverPickAction::initClass()
{
    // The constructor calls this every time, so the check keeps the type from being registered
    // twice.
    if (getClassTypeId() == SoType::badType())
        SO_ACTION_INIT_CLASS(HoverPickAction, SoRayPickAction);
}

HoverPickAction::HoverPickAction(const SbViewportRegion& region) : SoRayPickAction(region)
{
    initClass();
    SO_ACTION_CONSTRUCTOR(HoverPickAction);
}

HoverPickAction::~HoverPickAction() = default;

void HoverPickAction::PickUnlessAnUnreadShapeWasMet(const std::function<void()>& pick)
{
    if (m_bMetAnUnreadShape)
        return;
    // A longer list after the call means a hit; a miss leaves the next shape free to try.
    const int metBefore = getPickedPointList().getLength();
    pick();
    m_bMetAnUnreadShape = getPickedPointList().getLength() > metBefore;
}

bool HoverPickAction::IsFirstTargetIn(const SbBox3f& box)
{
    const SbVec3f& low = box.getMin();
    const SbVec3f& high = box.getMax();
    return m_targetBoxes.insert({low[0], low[1], low[2], high[0], high[1], high[2]}).second;
}

void HoverPickAction::beginTraversal(SoNode* node)
{
    m_bMetAnUnreadShape = false;
    m_targetBoxes.clear();
    SoRayPickAction::beginTraversal(node);
}

} // namespace kelvane
